/*
 * Loads a period's cash flow lines for editing and stores one typed value at a time. GravarValor
 * refuses totals and unknown codes, sets the sign from the line's description, then writes the
 * value and recalculates the totals in one transaction.
 */
#include "monthly/cash_flow/fluxo_caixa_mensal_edicao.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "monthly/balance/balancete_mensal_dao.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_dao.h"
#include "monthly/report/fluxo_caixa_mensal_report.h"

using namespace Qt::StringLiterals;

QList<TFluxoCaixaMensalLinha> TFluxoCaixaMensalEdicao::Carregar() const
{
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(u"SELECT id, competencia_mensal_id, codigo, descricao, valor "
                                                  "FROM fluxo_Caixa_mensal WHERE competencia_mensal_id = "
                                                  ":pcompetencia_mensal_id ORDER BY codigo"_s,
                                                  m_id);
    q->Open(u"ler o fluxo de caixa mensal"_s);
    QList<TFluxoCaixaMensalLinha> out;
    for (; !q->Eof(); q->Next())
        out.append({q->FieldByName(u"codigo"_s).toString().trimmed(),
                    q->FieldByName(u"descricao"_s).toString(),
                    QuadroValor::FromField(q->FieldByName(u"valor"_s))});
    return out;
}

// The report's own rule decides what counts as a total, so editing and printing agree on which
// lines are computed.
bool TFluxoCaixaMensalEdicao::LinhaDeTotal(const QString &Codigo)
{
    return TFluxoCaixaMensalReport::LinhaDeSecao(Codigo);
}

TKVCurrency TFluxoCaixaMensalEdicao::GravarValor(const QString &Codigo, const TKVCurrency &Valor)
{
    if (LinhaDeTotal(Codigo))
        throw EKVError(u"A linha "_s + Codigo + u" é um total e não recebe valor."_s);
    QString descricao;
    bool achou = false;
    // Loading the lines yields the description that decides the sign and proves that the code
    // exists; UpdateValor would otherwise update nothing without raising an error.
    for (const TFluxoCaixaMensalLinha &l : Carregar())
        if (l.Codigo == Codigo.trimmed()) {
            descricao = l.Descricao;
            achou = true;
        }
    if (!achou)
        throw EKVError(u"A linha "_s + Codigo + u" não existe no fluxo de caixa da competência."_s);
    // The description overrides the typed sign: 150 typed on a line marked "(-)" becomes -150.
    const TKVCurrency valor = TFluxoCaixaMensalDAO::TrocarSinalPelaDescricao(descricao, Valor);
    TKVTransaction tx;
    TFluxoCaixaMensalDAO dao;
    dao.UpdateValor(m_id, Codigo.trimmed(), valor);
    dao.RecalcularTotais(m_id);
    tx.Commit();
    // Returns the stored value, which can differ from the typed one in sign or rounding, so the
    // caller can show it.
    return valor;
}
