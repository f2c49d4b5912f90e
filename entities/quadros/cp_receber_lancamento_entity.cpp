/*
 * Reads and clears the amount lines of the considerations receivable. The lines carry no operator
 * or quarter of their own, so the statements reach them through the CPReceber header:
 * ConsultaDoTrimestre binds the pair where a quarter is given, and a subselect on the operator
 * serves the lookup of a single amount.
 */
#include "entities/quadros/cp_receber_lancamento_entity.h"

#include "entities/quadros/cp_receber_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

const QStringList &TCPReceberLancamentoDAL::ColunasValor()
{
    static const QStringList columns{u"ContraprestacaoIndividual"_s,
                                     u"ContraprestacaoColetivo"_s,
                                     u"ProvisionadoIndividual"_s,
                                     u"ProvisionadoColetivo"_s};
    return columns;
}

void TCPReceberLancamentoDAL::ZerarQuadro(const QString &ID_operadora, const QString &ID_Trimestre)
{
    TKVQueryPtr q = TCPReceberDAL::ConsultaDoTrimestre(
        u"Select CPReceberID from CPRECEBER where OperadoraID = :pOperadoraID and TrimestreID = :pTrimestreID"_s,
        ID_operadora,
        ID_Trimestre);
    q->Open(u"ler as contraprestações a receber do trimestre"_s);
    if (q->Eof())
        return;
    // The id is copied out before Close, because the same query object is then given the update
    // text.
    const QVariant id = q->FieldValue(0);
    q->Close();
    // The lines of all three months share the header's id, so one update covers the quarter; the
    // rows stay and only the amounts change.
    q->SQL = QStringList{
        u"Update CPReceberLancamento set CONTRAPRESTACAOINDIVIDUAL = 0, CONTRAPRESTACAOCOLETIVO = 0,"_s,
        u"PROVISIONADOINDIVIDUAL = 0,    PROVISIONADOCOLETIVO = 0"_s,
        u"where CPReceberID = :pCPReceberID"_s};
    q->SetParam(u"pCPReceberID"_s, id);
    q->ExecSQL(u"zerar o quadro de contraprestações a receber"_s);
}

// The query comes back already open. The distinct is needed because an identifier has a line for
// each month; an identifier without a 2016 catalogue row drops out through the inner join.
TKVQueryPtr TCPReceberLancamentoDAL::GetDataSetTemplate(const QString &ID_operadora, const QString &ID_Trimestre)
{
    // The quadro's identifiers belong to the 2016 layout; other years may reuse them.
    TKVQueryPtr q = TCPReceberDAL::ConsultaDoTrimestre(
        QStringList{
            u"Select distinct(t1.identificador), t2.Descricao, T2.Codigo from CPReceberLancamento t1"_s,
            u"inner join MovimentacaoDIOPS   t2 on"_s,
            u"t1.IDENTIFICADOR = t2.identificador and t2.Ano = :pAno where t1.CPReceberID = ("_s,
            u"select CPReceberID from CPReceber where OperadoraID = :pOperadoraID and TrimestreID = :pTrimestreID)"_s,
            u"order by t2.codigo"_s}
            .join(u'\n'),
        ID_operadora,
        ID_Trimestre);
    q->SetParam(u"pAno"_s, u"2016"_s);
    q->Open(u"ler os lançamentos das contraprestações a receber"_s);
    return q;
}

TKVCurrency
TCPReceberLancamentoDAL::GetValorCampo(const QString &AnoMes, const QString &Identificador, const QString &nomecampo)
{
    // A column name cannot be a bound parameter, so it is joined into the text; ColunaPermitida
    // has to refuse names outside ColunasValor before that happens.
    const QString column = QuadroValor::ColunaPermitida(nomecampo, ColunasValor(), u"CPReceberLancamento"_s);
    TKVQueryPtr q = KVData::CreateQuery(
        u"select "_s + column +
        u" from CPReceberLancamento where AnoMes = :pAnoMes and Identificador = :pIdentificador and CPReceberID in "
        "(select CPReceberID from CPReceber where OperadoraID = :pOperadoraID)"_s);
    // The month is what picks the quarter, since the subselect admits the operator's headers of
    // any quarter: 201602 belongs to quarter 201601.
    q->SetParam(u"pAnoMes"_s, AnoMes);
    q->SetParam(u"pIdentificador"_s, Identificador);
    q->SetParam(u"pOperadoraID"_s, QuadroValor::OperadoraAtual());
    q->Open(u"ler o valor do lançamento das contraprestações a receber"_s);
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldValue(0));
}

void TCPReceberLancamentoBLL::GetSLAnoMes(QStringList &sl)
{
    // Nothing is cleared: for quarter 201601 the list gains 201603, 201602 and 201601 after
    // whatever it already held.
    sl << QuadroValor::MesesDoTrimestre(QuadroValor::TrimestreAtual());
}
