/*
 * Creates, finds and rebuilds the CPReceber header of a quarter and its CPReceberLancamento lines.
 * CriarEstrutura writes a header and one line for each pair of month and identifier.
 * RecriarEstruturaTodosTrimestres keeps the stored values of each 2016 quarter in memory, deletes
 * the header, calls CriarEstrutura and writes the values back by month and identifier. The
 * remaining methods work on the header alone, with operator and quarter bound by
 * ConsultaDoTrimestre.
 */
#include "entities/quadros/cp_receber_entity.h"

#include "entities/quadros/cp_receber_lancamento_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Codes 0 to 28 except 7 of the 2016 layout, the only one that has this quadro.
const QString kCodigosReceber =
    u"codigo in (0,1,2,3,4,5,6,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28)"_s;

} // namespace

// Returns the id of the new header. It does not look for an existing one, which is why the rebuild
// deletes the old header before calling it.
int TCPReceberDAL::CriarEstrutura(const QString &OperadoraID, const QString &TrimestreID)
{
    const QStringList meses = QuadroValor::MesesDoTrimestre(TrimestreID);
    // Holds the header and its lines together, so a failed line does not leave a header with only
    // some of them.
    TKVTransaction tx;
    const int cpReceberID = static_cast<int>(KVData::GetNextId(u"CPReceber"_s, u"CPReceberID"_s));
    {
        TCPReceber header;
        header.Model().SetValue(u"CPReceberID"_s, cpReceberID);
        header.Model().SetValue(u"OperadoraID"_s, OperadoraID);
        header.Model().SetValue(u"TrimestreID"_s, TrimestreID);
        header.DAL().Insert(header.Model());
    }
    TKVQueryPtr cat = KVData::CreateQuery(QStringList{
        u"Select Identificador from MovimentacaoDIOPS where Ano = :pAno and"_s, kCodigosReceber, u"order by codigo"_s}
                                              .join(u'\n'));
    // Fixed whatever the TrimestreID, because the code list above belongs to that layout.
    cat->SetParam(u"pAno"_s, u"2016"_s);
    cat->Open(u"ler os identificadores das contraprestações a receber"_s);
    // Read into a list because the same identifiers are walked again for every month.
    QStringList identificadores;
    for (; !cat->Eof(); cat->Next())
        identificadores << cat->FieldValue(0).toString();

    // Asked for once and counted up in the loop. With one catalogue row for each of the 28 codes,
    // three months use 84 ids: a first id of 1000 ends at 1083.
    qint64 linhaID = KVData::GetNextId(u"CPReceberLancamento"_s, u"CPReceberLancamentoID"_s);
    // One object serves all the lines, so each pass must set every field that differs. The amounts
    // are not set here; the rebuild fills them afterwards.
    TCPReceberLancamento linha;
    for (const QString &mes : meses) {
        for (const QString &identificador : identificadores) {
            linha.Model().SetValue(u"CPReceberLancamentoID"_s, linhaID++);
            linha.Model().SetValue(u"CPReceberID"_s, cpReceberID);
            linha.Model().SetValue(u"AnoMes"_s, mes);
            linha.Model().SetValue(u"Identificador"_s, identificador);
            linha.DAL().Insert(linha.Model());
        }
    }
    tx.Commit();
    return cpReceberID;
}

// Only binds the two parameters, which the SQL must both name. The caller binds any others and
// then opens or executes the query.
TKVQueryPtr
TCPReceberDAL::ConsultaDoTrimestre(const QString &sql, const QString &OperadoraID, const QString &TrimestreID)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(u"pOperadoraID"_s, OperadoraID);
    q->SetParam(u"pTrimestreID"_s, TrimestreID);
    return q;
}

bool TCPReceberDAL::JaEstaCadastrada(const QString &OperadoraID, const QString &TrimestreID)
{
    TKVQueryPtr q = ConsultaDoTrimestre(
        u"Select * from CPReceber where OperadoraID = :pOperadoraID and  TrimestreID = :pTrimestreID"_s,
        OperadoraID,
        TrimestreID);
    q->Open(u"procurar as contraprestações a receber do trimestre"_s);
    return !q->Eof();
}

// Returns -1 when the quarter has no header, so the result must be tested before it is used as an
// id.
int TCPReceberDAL::GetCPReceberID(const QString &OperadoraID, const QString &TrimestreID)
{
    TKVQueryPtr q = ConsultaDoTrimestre(u"Select CPReceberID from CPReceber where OperadoraID = :pOperadoraID\n"
                                        "and TrimestreID = :pTrimestreID"_s,
                                        OperadoraID,
                                        TrimestreID);
    q->Open(u"ler o código das contraprestações a receber do trimestre"_s);
    return q->Eof() ? -1 : q->FieldValue(0).toInt();
}

// An empty result means either that the quarter has no header or that its header has no value
// stored.
QString TCPReceberDAL::GetReceitaProRata()
{
    TKVQueryPtr q = ConsultaDoTrimestre(u"Select ReceitaProRata from CPReceber where OperadoraID = :pOperadoraID and\n"
                                        "TrimestreID = :pTrimestreID"_s,
                                        QuadroValor::OperadoraAtual(),
                                        QuadroValor::TrimestreAtual());
    q->Open(u"ler a receita pro rata do trimestre"_s);
    return q->Eof() ? QString() : q->FieldValue(0).toString();
}

// An empty operator or quarter is replaced by the current one, each independently of the other.
// This is only an update: without a header for the quarter nothing is stored.
void TCPReceberDAL::SalvarReceitaProRata(const QString &ReceitaProRata,
                                         const QString &OperadoraID,
                                         const QString &Trimestre)
{
    TKVQueryPtr q = ConsultaDoTrimestre(u"update CPReceber set ReceitaProRata = :pReceitaProRata\n"
                                        "where OperadoraID = :pOperadoraID and  TrimestreID = :pTrimestreID"_s,
                                        OperadoraID.isEmpty() ? QuadroValor::OperadoraAtual() : OperadoraID,
                                        Trimestre.isEmpty() ? QuadroValor::TrimestreAtual() : Trimestre);
    q->SetParam(u"pReceitaProRata"_s, ReceitaProRata);
    q->ExecSQL(u"gravar a receita pro rata"_s);
}

// Inserts a header without lines and without looking for an existing one. Unlike
// SalvarReceitaProRata, it uses the operator and quarter exactly as given.
void TCPReceberDAL::Salvar(const QString &OperadoraID, const QString &TrimestreID, const QString &ReceitaProRata)
{
    TKVQueryPtr q = ConsultaDoTrimestre(
        u"insert into CPReceber (CPReceberID, OperadoraID, TrimestreID, ReceitaProRata) values\n"
        "(:pCPReceberID, :pOperadoraID, :pTrimestreID, :pReceitaProRata)"_s,
        OperadoraID,
        TrimestreID);
    q->SetParam(u"pCPReceberID"_s, KVData::GetNextId(u"CPReceber"_s, u"CPReceberID"_s));
    q->SetParam(u"pReceitaProRata"_s, ReceitaProRata);
    q->ExecSQL(u"incluir as contraprestações a receber do trimestre"_s);
}

void TCPReceberDAL::RecriarEstruturaTodosTrimestres()
{
    // Spans all operators and quarters, so a failure in one of them also undoes those already
    // rebuilt.
    TKVTransaction tx;
    TKVQueryPtr quarters = KVData::CreateQuery(u"select id_operadora, id_trimestre from operadora where id_trimestre "
                                               u">= :pTrimestreID and id_trimestre <= :pUltimo "
                                               "order by id_operadora, id_trimestre"_s);
    quarters->SetParam(u"pTrimestreID"_s, u"201601"_s);
    quarters->SetParam(u"pUltimo"_s, u"201604"_s);
    quarters->Open(u"listar os trimestres de 2016"_s);
    // The quarters are copied first, so the rebuilding does not run while this result is still
    // being walked.
    QList<QPair<QString, QString>> list;
    for (; !quarters->Eof(); quarters->Next())
        list.append({quarters->FieldValue(0).toString(), quarters->FieldValue(1).toString()});

    TKVQueryPtr header = KVData::CreateQuery(
        u"Select CPReceberID, ReceitaProRata from CPReceber where OperadoraID = :pOperadoraID and TrimestreID = :pTrimestreID"_s);
    TKVQueryPtr lines = KVData::CreateQuery(
        u"Select AnoMes, Identificador, ContraprestacaoIndividual, ContraprestacaoColetivo, ProvisionadoIndividual, "
        "ProvisionadoColetivo from CPReceberLancamento where CPReceberID = :pCPReceberID"_s);
    TKVQueryPtr del = KVData::CreateQuery(
        u"Delete From CPReceber where OperadoraID = :pOperadoraID and TrimestreID = :pTrimestreID"_s);
    TKVQueryPtr putBack = KVData::CreateQuery(
        u"update CPReceberLancamento set ContraprestacaoIndividual = :pCI, ContraprestacaoColetivo = :pCC, "
        "ProvisionadoIndividual = :pPI, ProvisionadoColetivo = :pPC "
        "where CPReceberID = :pCPReceberID and AnoMes = :pAnoMes and Identificador = :pIdentificador"_s);
    for (const auto &[operadora, trimestre] : list) {
        header->SetParam(u"pOperadoraID"_s, operadora);
        header->SetParam(u"pTrimestreID"_s, trimestre);
        header->Open(u"ler as contraprestações a receber do trimestre"_s);
        // Declared inside the loop so that no value passes from one quarter to the next.
        QVariant proRata;
        QHash<QPair<QString, QString>, QVariantList> stored;
        // A quarter without a header skips the reading but still gets a new structure below.
        if (!header->Eof()) {
            proRata = header->FieldValue(1);
            lines->SetParam(u"pCPReceberID"_s, header->FieldValue(0));
            lines->Open(u"ler os lançamentos das contraprestações a receber"_s);
            // The key is month and identifier because the line ids change in the rebuild. If a
            // pair occurs twice, the row read last replaces the earlier one.
            for (; !lines->Eof(); lines->Next())
                stored.insert({lines->FieldValue(0).toString(), lines->FieldValue(1).toString()},
                              {lines->FieldValue(2), lines->FieldValue(3), lines->FieldValue(4), lines->FieldValue(5)});
            lines->Close();
        }
        header->Close();

        del->SetParam(u"pOperadoraID"_s, operadora);
        del->SetParam(u"pTrimestreID"_s, trimestre);
        del->ExecSQL(u"excluir as contraprestações a receber do trimestre"_s);
        // Has to follow the reading and the delete; from here on the lines belong to a new header
        // id.
        const int id = CriarEstrutura(operadora, trimestre);
        // The new header starts without this value, so a null needs no update.
        if (!proRata.isNull())
            SalvarReceitaProRata(proRata.toString(), operadora, trimestre);
        // These are updates, so values return only to pairs that CriarEstrutura has just created;
        // a stored pair whose identifier has left the catalogue matches no line.
        for (auto s = stored.cbegin(); s != stored.cend(); ++s) {
            putBack->SetParam(u"pCPReceberID"_s, id);
            putBack->SetParam(u"pAnoMes"_s, s.key().first);
            putBack->SetParam(u"pIdentificador"_s, s.key().second);
            // Positions 0 to 3 follow the order of the select above, where the amounts are fields
            // 2 to 5; a change to that column order must be repeated here.
            putBack->SetParam(u"pCI"_s, s.value().at(0));
            putBack->SetParam(u"pCC"_s, s.value().at(1));
            putBack->SetParam(u"pPI"_s, s.value().at(2));
            putBack->SetParam(u"pPC"_s, s.value().at(3));
            putBack->ExecSQL(u"recompor os valores das contraprestações a receber"_s);
        }
    }
    tx.Commit();
}
