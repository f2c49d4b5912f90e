/*
 * Stores and reads the settings that decide which accounts an operator's movement is checked
 * against. LinhaAtual is the common source: the getters open it anew at each call and read a
 * column through texto, which turns a missing row into blank text. New rows carry just the key and
 * the operator; SetDefault fills the rest by an update, so it has to come after the insertion.
 */
#include "periods/pesl/mov_pesl_validacao_entity.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace {

QString texto(const TKVDataSet &linha, const QString &coluna)
{
    return linha.Eof() ? QString() : KVString::Trim(linha.FieldByName(coluna).toString());
}

void inserir(TKVQuery &ins, qint64 id, const QString &operadora)
{
    ins.SetParam(u"pMovPESLValidacaoID"_s, id);
    ins.SetParam(u"pOperadoraID"_s, operadora);
    ins.ExecSQL(u"incluir a parametrização da movimentação PESL da operadora %1"_s.arg(operadora));
}

TKVQueryPtr insercao()
{
    return KVData::CreateQuery(u"insert into MovPESLValidacao (MovPESLValidacaoID, OperadoraID) "
                               "values (:pMovPESLValidacaoID, :pOperadoraID)"_s);
}

qint64 proximaChave() { return KVData::GetNextId(u"MovPESLValidacao"_s, u"MovPESLValidacaoID"_s); }

} // namespace

TKVQueryPtr TMovPESLValidacaoDAL::LinhaAtual()
{
    // The order by key keeps the choice stable when an operator has several rows, which CriarTodos
    // can produce: the row with the lowest key is the one read.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select * from MovPESLValidacao where operadoraID = :pOperadoraID order by MovPESLValidacaoID"_s);
    q->SetParam(u"pOperadoraID"_s, QuadroValor::OperadoraAtual());
    q->Open(u"ler a parametrização da movimentação PESL"_s);
    return q;
}

bool TMovPESLValidacaoDAL::OperadoraIDExists(const QString &OperadoraID)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select count(*) from MovPESLValidacao where OperadoraID = :pOperadoraID"_s);
    q->SetParam(u"pOperadoraID"_s, OperadoraID);
    q->Open(u"procurar a parametrização da movimentação PESL"_s);
    return q->FieldValue(0).toInt() > 0;
}

void TMovPESLValidacaoDAL::SalvarOperadora(const QString &OperadoraID)
{
    inserir(*insercao(), proximaChave(), OperadoraID);
}

void TMovPESLValidacaoDAL::SetDefault(const QString &id_operadora)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"update MovPESLValidacao set Modalidade = 'PRE', Cobertura = 'AM', RessarcimentoSUS = 'N', "
        "OutrasFormasPagamento = 'S', OutrasRecCop = 'S' where OperadoraID = :pOperadoraID"_s);
    q->SetParam(u"pOperadoraID"_s, id_operadora);
    q->ExecSQL(u"restaurar a parametrização padrão da movimentação PESL"_s);
}

void TMovPESLValidacaoDAL::CriarTodos()
{
    TKVTransaction tx;
    TKVQueryPtr operadoras = KVData::CreateQuery(
        u"Select distinct(ID_Operadora) from Operadora where ID_trimestre >= :pID_trimestre"
        " order by ID_Operadora"_s);
    operadoras->SetParam(u"pID_trimestre"_s, u"201601"_s);
    operadoras->Open(u"ler as operadoras com trimestres desde 2016"_s);
    // The next key is asked for once and counted on locally: starting at 10, three operators take
    // 10, 11 and 12.
    qint64 id = proximaChave();
    TKVQueryPtr ins = insercao();
    for (; !operadoras->Eof(); operadoras->Next())
        inserir(*ins, id++, operadoras->FieldValue(0).toString());
    tx.Commit();
}

QString TMovPESLValidacaoDAL::GetCobertura() { return texto(*LinhaAtual(), u"Cobertura"_s); }

QString TMovPESLValidacaoDAL::GetModalidade() { return texto(*LinhaAtual(), u"Modalidade"_s).toUpper(); }

bool TMovPESLValidacaoDAL::GetOutrasRecCop()
{
    TKVQueryPtr linha = LinhaAtual();
    return linha->Eof() || KVString::ToBoolean(texto(*linha, u"OutrasRecCop"_s));
}

int TMovPESLValidacaoDAL::GetPlano()
{
    TKVQueryPtr linha = LinhaAtual();
    // Upper case lets a stored "n" or "s" count as well. The defaults "N" and "S" give 3; "S" with
    // "S", a blank column or a missing row match no branch and end at 0.
    const QString sus = texto(*linha, u"RessarcimentoSUS"_s).toUpper();
    const QString outras = texto(*linha, u"OutrasFormasPagamento"_s).toUpper();
    if (sus == u"N" && outras == u"N")
        return 1;
    if (sus == u"S" && outras == u"N")
        return 2;
    if (sus == u"N" && outras == u"S")
        return 3;
    return 0;
}

bool TMovPESLValidacaoDAL::TabelaPreenchida() { return TabelaPreenchida(*LinhaAtual()); }

bool TMovPESLValidacaoDAL::TabelaPreenchida(const TKVDataSet &qry)
{
    if (qry.IsEmpty())
        return false;
    // LinhaAtual selects all columns, so Modalidade and OutrasRecCop count here too although the
    // model does not carry them. A row fresh from SalvarOperadora fails until its other columns
    // are filled.
    for (int i = 0; i < qry.FieldCount(); ++i) {
        const QVariant valor = qry.FieldValue(i);
        if (valor.isNull() || KVString::Trim(valor.toString()).isEmpty())
            return false;
    }
    return true;
}
