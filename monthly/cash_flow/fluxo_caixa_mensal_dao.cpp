#include "monthly/cash_flow/fluxo_caixa_mensal_dao.h"

#include "entities/quadros/fluxo_caixa_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "monthly/balance/balancete_mensal_dao.h"

using namespace Qt::StringLiterals;

void TFluxoCaixaMensalDAO::RecalcularTotais(const QString &CompetenciaMensalID)
{
    struct TFaixa {
        const char *inicial;
        const char *final;
        const char *total;
    };
    TKVTransaction tx;
    TKVCurrency caixa;
    for (const TFaixa &f : {TFaixa{"101", "199", "100"}, TFaixa{"201", "299", "200"}, TFaixa{"301", "399", "300"}}) {
        TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
            u"SELECT sum(valor) AS total FROM fluxo_caixa_mensal WHERE (competencia_mensal_id = "
            u":pcompetencia_mensal_id)"
            " AND (codigo >= :pcodigo_inicial and codigo <= :pcodigo_final)"_s,
            CompetenciaMensalID);
        q->SetParam(u"pcodigo_inicial"_s, QString::fromLatin1(f.inicial));
        q->SetParam(u"pcodigo_final"_s, QString::fromLatin1(f.final));
        q->Open(u"somar as linhas do fluxo de caixa"_s);
        // SUM always returns one row, so the field can be read without an end-of-data test even
        // when the range has no lines.
        const TKVCurrency total = QuadroValor::FromField(q->FieldByName(u"total"_s));
        UpdateValor(CompetenciaMensalID, QString::fromLatin1(f.total), total);
        caixa += total;
    }
    UpdateValor(CompetenciaMensalID, u"400"_s, caixa);
    tx.Commit();
}

// Clears every line of the period, totals included, so no recalculation is needed afterwards to
// keep them consistent.
void TFluxoCaixaMensalDAO::ZerarValores(const QString &CompetenciaMensalID)
{
    TBalanceteMensalDAO::Consulta(
        u"UPDATE fluxo_caixa_mensal SET valor = 0 WHERE (competencia_mensal_id = :pcompetencia_mensal_id)"_s,
        CompetenciaMensalID)
        ->ExecSQL(u"zerar o fluxo de caixa mensal"_s);
}

void TFluxoCaixaMensalDAO::UpdateValor(const QString &CompetenciaMensalID,
                                       const QString &Codigo,
                                       const TKVCurrency &valor)
{
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"UPDATE fluxo_caixa_mensal SET valor = :pvalor WHERE (competencia_mensal_id = :pcompetencia_mensal_id)"
        " AND codigo = :pCodigo"_s,
        CompetenciaMensalID);
    // The amount is bound as text with two decimals, so the stored value has cent precision.
    q->SetParam(u"pvalor"_s, valor.ToDecimalText(2));
    q->SetParam(u"pCodigo"_s, Codigo);
    q->ExecSQL(u"gravar a linha %1 do fluxo de caixa"_s.arg(Codigo));
}

TKVCurrency TFluxoCaixaMensalDAO::GetTotal(const QString &CompetenciaMensalID)
{
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"SELECT SUM(valor) AS total FROM fluxo_caixa_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id"
        " AND (codigo = :pCodigoTotal1 OR codigo = :pCodigoTotal2 OR codigo = :pCodigoTotal3)"_s,
        CompetenciaMensalID);
    q->SetParam(u"pCodigoTotal1"_s, u"100"_s);
    q->SetParam(u"pCodigoTotal2"_s, u"200"_s);
    q->SetParam(u"pCodigoTotal3"_s, u"300"_s);
    q->Open(u"ler o caixa líquido"_s);
    return QuadroValor::FromField(q->FieldByName(u"total"_s));
}

TKVCurrency TFluxoCaixaMensalDAO::TrocarSinalPelaDescricao(const QString &descricao, const TKVCurrency &valor)
{
    // The monthly lines follow the quarterly cash flow's sign rule.
    return TFluxo_CaixaBLL::TrocarSinalPelaDescricao(descricao, valor);
}
