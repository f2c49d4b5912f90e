/*
 * Reads and writes the options kept in row 1 of opcao_mensal. The getters and setters hand their
 * SQL, a column or parameter name and a purpose text to two local helpers, which do the query
 * work. The setters only update, so InsertDefault has to run before a value can be stored.
 */
#include "monthly/period/opcao_mensal_dao.h"

#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

namespace {

// A caller cannot tell a missing row from an empty value, as both come back as an empty string.
QString lerOpcao(const QString &sql, const QString &coluna, const QString &finalidade)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->Open(finalidade);
    return q->Eof() ? QString() : q->FieldByName(coluna).toString();
}

// parametro must be the placeholder's name in sql without the colon, as pasta_xml's setter shows
// with ppasta_xml.
void gravarOpcao(const QString &sql, const QString &parametro, const QString &valor, const QString &finalidade)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(parametro, valor);
    q->ExecSQL(finalidade);
}

} // namespace

QString TOpcaoMensalDAO::GetUltimaCompetencia()
{
    return lerOpcao(u"select * from opcao_mensal where id = 1"_s,
                    u"ultima_competencia_mensal_id"_s,
                    u"ler a última competência mensal aberta"_s);
}

void TOpcaoMensalDAO::SetUltimaCompetencia(const QString &CompetenciaID)
{
    gravarOpcao(u"UPDATE opcao_mensal SET ultima_competencia_mensal_id = :pUltima_competencia_mensal_id where id = 1"_s,
                u"pUltima_competencia_mensal_id"_s,
                CompetenciaID,
                u"gravar a última competência mensal aberta"_s);
}

// COUNT yields one row even when nothing matches, so the field is read without the Eof test that
// lerOpcao needs.
bool TOpcaoMensalDAO::Exists(int id)
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT COUNT(id) AS record_count FROM opcao_mensal WHERE id = :pid"_s);
    q->SetParam(u"pid"_s, id);
    q->Open(u"procurar as opções mensais"_s);
    return q->FieldByName(u"record_count"_s).toInt() > 0;
}

// pasta_xml is not named in the insert, so a new row starts with that column's default.
void TOpcaoMensalDAO::Insert(const TOpcaoMensalEntity &Entity)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"INSERT INTO opcao_mensal(id, ultima_competencia_mensal_id) VALUES(:pid, :pUltima_competencia_mensal_id)"_s);
    q->SetParam(u"pid"_s, Entity.Fid);
    q->SetParam(u"pUltima_competencia_mensal_id"_s, Entity.Fultima_competencia_mensal_id);
    q->ExecSQL(u"incluir as opções mensais"_s);
}

// Without the check, a second call would try to insert id 1 again.
void TOpcaoMensalDAO::InsertDefault()
{
    if (!Exists(1))
        Insert({1, QString()});
}

void TOpcaoMensalDAO::SetUltimaPasta(const QString &pasta)
{
    gravarOpcao(u"UPDATE opcao_mensal SET pasta_xml = :ppasta_xml WHERE id = 1"_s,
                u"ppasta_xml"_s,
                pasta,
                u"gravar a pasta dos arquivos XML"_s);
}

QString TOpcaoMensalDAO::GetUltimaPasta()
{
    return lerOpcao(
        u"SELECT pasta_xml FROM opcao_mensal WHERE id = 1"_s, u"pasta_xml"_s, u"ler a pasta dos arquivos XML"_s);
}
