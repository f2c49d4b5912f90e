/*
 * Stores, numbers and checks the discrimination rows of the IN 20 accounts. Deletes and the
 * sequence lookup go through ConsultaDoTrimestre and so act on the current operator and quarter,
 * while inserts take both from the model; the two must agree when a caller deletes and reinserts.
 * Inserir finds the next sequence and hands over to InserirComSequencia, which callers with their
 * own numbering use directly. IsValid only reports broken rules: the insert methods do not call
 * it.
 */
#include "financial/in20/tributo_saldo_entity.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/period/zq_competencia_trimestral_base.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

// The query comes back unopened, so callers can still bind further parameters such as :pid_conta.
TKVQueryPtr TributoSaldo::ConsultaDoTrimestre(const QString &sql)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    return q;
}

// IsValid accepts exactly the Valor codes of this list, but its error text spells them out
// separately, so a change here needs one there as well.
const QList<TributoSaldo::TipoImposto> &TributoSaldo::TiposImposto()
{
    static const QList<TipoImposto> tipos = {{u"DIF"_s, u"Imposto Federal"_s},
                                             {u"DIE"_s, u"Imposto Estadual"_s},
                                             {u"DIM"_s, u"Imposto Municipal"_s},
                                             {u"DOT"_s, u"Outros Tributos"_s}};
    return tipos;
}

QDate TributoSaldo::DataVazia() { return QDate(1899, 12, 30); }

void TTributo_SaldoDAL::ExcluirContaTributo(const QString &Conta)
{
    TKVQueryPtr q = TributoSaldo::ConsultaDoTrimestre(
        u"delete from tributo_saldo where id_operadora = :pid_operadora and "
        "id_trimestre = :pid_trimestre and id_conta = cast(:pid_conta as varchar(100))"_s);
    q->SetParam(u"pid_conta"_s, Conta);
    q->ExecSQL(u"excluir a discriminação da conta"_s);
}

// Without rows, max returns one record holding null, which toInt reads as 0, so the result is 1.
// With sequences 1, 2 and 5 the result is 6: gaps are not filled.
int TTributo_SaldoDAL::GetSequencia(const QString &ID_Conta)
{
    TKVQueryPtr q = TributoSaldo::ConsultaDoTrimestre(
        u"select max(sequencia) as ultima from tributo_saldo where id_operadora = :pid_operadora "
        "and id_trimestre = :pid_trimestre and id_conta = cast(:pid_conta as varchar(100))"_s);
    q->SetParam(u"pid_conta"_s, ID_Conta);
    q->Open(u"consultar a sequência da discriminação"_s);
    return (q->Eof() ? 0 : q->FieldValue(0).toInt()) + 1;
}

// The sequence is looked up again for every row, so rows inserted one after another for the same
// account get consecutive numbers. An empty REFIS date is stored as null.
void TTributo_SaldoDAL::Inserir(const TTributo_SaldoModel &model)
{
    InserirComSequencia(model, GetSequencia(model.AsString(u"Id_Conta"_s)), QVariant(QMetaType(QMetaType::QDate)));
}

void TTributo_SaldoDAL::LimparTabela()
{
    TributoSaldo::ConsultaDoTrimestre(
        u"delete from tributo_saldo where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s)
        ->ExecSQL(u"excluir a discriminação do trimestre"_s);
}

// Columns and parameters both derive from one list, Sequencia giving :pSequencia, so they cannot
// drift apart. Operator and quarter are ordinary columns here, which is why the query is not made
// by ConsultaDoTrimestre.
void TTributo_SaldoDAL::InserirComSequencia(const TTributo_SaldoModel &model, int sequencia, const QVariant &emptyRefis)
{
    static const QStringList colunas = {u"Id_operadora"_s,
                                        u"Id_trimestre"_s,
                                        u"Id_Conta"_s,
                                        u"Sequencia"_s,
                                        u"tipoImposto"_s,
                                        u"nomeImposto"_s,
                                        u"dataCompetencia"_s,
                                        u"dataAdesaoRefis"_s,
                                        u"qtdeParcelas"_s,
                                        u"valorTotalFinanciado"_s,
                                        u"valorTotalPago"_s,
                                        u"valorSaldoTrim"_s,
                                        u"qtdeParcelasDevidas"_s,
                                        u"valorPagoTrim"_s,
                                        u"qtdeParcelasPagas"_s,
                                        u"valorAtualMone"_s,
                                        u"valorSaldoFinalTrim"_s};
    QStringList params;
    for (const QString &c : colunas)
        params << u":p"_s + c;
    TKVQueryPtr q = KVData::CreateQuery(u"insert into tributo_saldo ("_s + colunas.join(u", "_s) + u") values ("_s +
                                        params.join(u", "_s) + u")"_s);
    for (const QString &c : colunas) {
        QVariant v = model.Value(c);
        // The sequence argument replaces the model's own value. Only dates are tested for
        // emptiness: an empty dataAdesaoRefis becomes emptyRefis, and an empty dataCompetencia
        // becomes a typed null.
        if (c == u"Sequencia"_s)
            v = sequencia;
        else if (v.metaType().id() == QMetaType::QDate && TKVTableModel::IsEmptyDate(v.toDate()))
            v = c == u"dataAdesaoRefis"_s ? emptyRefis : QVariant(QMetaType(QMetaType::QDate));
        q->SetParam(u"p"_s + c, v);
    }
    q->ExecSQL(u"gravar a discriminação do saldo"_s);
}

bool TTributo_SaldoBLL::IsValid(TTributo_SaldoModel &model, bool isInserting)
{
    // The generated checks run, but only the rules below reach the user.
    TTributo_SaldoBaseBLL::IsValid(model, isInserting);
    // Has to stay between the generated checks and the rules below, since the result is decided by
    // the number of alerts left at the end.
    m_alerts.Clear();

    const QString tipo = model.AsString(u"tipoImposto"_s);
    if (KVString::Trim(tipo).isEmpty()) {
        m_alerts.AddError(u"Informe o tipo de imposto."_s);
    } else {
        // Case is ignored but surrounding spaces are not: "dif" is accepted and " DIF" is refused.
        // The model keeps the text as it was typed.
        bool conhecido = false;
        for (const TributoSaldo::TipoImposto &t : TributoSaldo::TiposImposto())
            conhecido = conhecido || tipo.toUpper() == t.Valor;
        if (!conhecido)
            m_alerts.AddError(u"Tipo de imposto informado "_s + tipo + u".Valores válidos são: DIF, DIE, DIM, DOT"_s);
    }
    if (KVString::Trim(model.AsString(u"nomeImposto"_s)).isEmpty())
        m_alerts.AddError(u"Informe a denominação (nome) do imposto."_s);

    const QDate competencia = model.AsDate(u"dataCompetencia"_s);
    if (TKVTableModel::IsEmptyDate(competencia)) {
        m_alerts.AddError(u"Informe o período de competência."_s);
    } else {
        // The limit is the last day of the current quarter, whatever quarter the model holds, and
        // that day itself is accepted. For a quarter ending on 31/03, 01/04 is refused; earlier
        // periods have no lower limit.
        const QDate fim = TZQVigenciaTrimestralBase::GetDataFinalTrimestre(QuadroValor::TrimestreAtual());
        if (competencia > fim)
            m_alerts.AddError(u"O Período de Competência não pode ser maior que a final do Trimestre ("_s +
                              KVDate::ToString(KVDate::FromQDate(fim)) + u")"_s);
    }
    // Owed and paid instalments are each compared with the total, not added together: with 12 in
    // total, 10 owed and 5 paid raise no alert, while 13 owed does.
    const int parcelas = model.AsInteger(u"qtdeParcelas"_s);
    if (model.AsInteger(u"qtdeParcelasDevidas"_s) > parcelas)
        m_alerts.AddError(u"A quantidade de parcelas Devidas não pode ser maior que o número total de parcelas."_s);
    // Compared in cents, as the columns keep them.
    if (model.AsCurrency(u"valorTotalPago"_s).RoundTo(2) > model.AsCurrency(u"valorTotalFinanciado"_s).RoundTo(2))
        m_alerts.AddError(u"O valor Pago não pode ser maior que o valor Total Financiado."_s);
    if (model.AsInteger(u"qtdeParcelasPagas"_s) > parcelas)
        m_alerts.AddError(u"A quantidade de parcelas Pagas não pode ser maior que o número total de parcelas."_s);
    return m_alerts.Count() == 0;
}
