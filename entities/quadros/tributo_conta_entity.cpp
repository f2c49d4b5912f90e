/*
 * Checks tax accounts against the chart of accounts in force and validates a Tributo_Conta row.
 * The business rules call the data-access lookups, and these read operator and quarter from the
 * application variables, so the session must have both set first. Validation goes from the
 * account's length to its existence, then to its kind, date and amounts.
 */
#include "entities/quadros/tributo_conta_entity.h"

#include "entities/model/foltra_lib.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/zq_competencia_trimestral_base.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace {

QString trimestreCorrente() { return TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString(); }

} // namespace

// condicao is added to the SQL as text, so it must be fixed SQL that is either empty or starts
// with " and ", leading space included.
bool TTributo_ContaDAL::contaDoPlano(const QString &conta, const QString &condicao)
{
    TPlanoContaPeriodoDAL periodos;
    const QString plano = periodos.GetPlanoContaIDFromPeriodo(trimestreCorrente());
    // The account comes from the dialog and the import as typed: the cast lets a longer
    // text simply match nothing.
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"select id_conta from PlanoContaEstrutura where PlanoContaID = cast(:pPlanoContaID as varchar(100))"_s
           << u"and (id_conta = cast(:pid_conta as varchar(100)))"_s + condicao;
    q->SetParam(u"pPlanoContaID"_s, plano);
    q->SetParam(u"pid_conta"_s, conta);
    q->Open(u"consultar a conta no plano de contas"_s);
    return !q->Eof();
}

bool TTributo_ContaDAL::VerificarSeContaExiste(const QString &conta) { return contaDoPlano(conta, QString()); }

// Repeats the existence lookup with the tax-account condition added, so false can also mean that
// the account does not exist at all.
bool TTributo_ContaDAL::VerificarContaValida(const QString &conta)
{
    return contaDoPlano(conta, u" and "_s + TFOLTRALib::GetSelectTributo());
}

// The quarter comes from the caller but the operator from the session, so other quarters of the
// current operator can be asked about.
bool TTributo_ContaDAL::ExisteTributoConta(const QString &Trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(u"Select ID_Conta From Tributo_Conta Where ID_Operadora = :pID_Operadora "
                                        "and ID_Trimestre = cast(:pID_Trimestre as varchar(100)) "_s);
    q->SetParam(u"pID_Operadora"_s, TKVApplication::GetInstance()->GetVar(KVAppVars::IdOperadora).toString());
    q->SetParam(u"pID_Trimestre"_s, Trimestre);
    q->Open(u"consultar as contas de tributos"_s);
    return !q->Eof();
}

bool TTributo_ContaBLL::IsValid(TTributo_ContaModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    m_alerts.Clear();
    // Trims a local copy for the checks; the model keeps the account as typed.
    const QString conta = KVString::Trim(model.AsString(u"Id_Conta"_s));
    TTributo_ContaDAL dal;
    if (conta.size() != 9) {
        m_alerts.AddError(u"Informe uma conta analítica de 9 dígitos."_s);
        return false;
    }
    // Must come before the tax-account check, so that a failure there can mean just one thing: the
    // account exists but is not a tax account. From that check on, errors are collected instead of
    // ending the method, so date and amount problems show up together.
    if (!dal.VerificarSeContaExiste(conta)) {
        m_alerts.AddError(u"A conta não existe no Plano de Contas vigente."_s);
        return false;
    }
    if (!dal.VerificarContaValida(conta))
        m_alerts.AddError(u"A conta não pertence ao enredo de contas Válidas."_s);

    const QDate competencia = model.AsDate(u"dtCompetencia"_s);
    if (TKVTableModel::IsEmptyDate(competencia)) {
        m_alerts.AddError(u"Informe o período de competência."_s);
    } else {
        const QDate fim = TZQVigenciaTrimestralBase::GetDataFinalTrimestre(trimestreCorrente());
        // The last day of the quarter is still accepted: in the first quarter of 2024, 31 March
        // passes and 1 April does not. There is no lower limit.
        if (competencia > fim)
            m_alerts.AddError(u"O Período de Competência não pode ser maior que a final do Trimestre ("_s +
                              KVDate::ToString(KVDate::FromQDate(fim)) + u")"_s);
    }
    // One message stands for all four amounts, so the loop stops at the first negative one;
    // otherwise the same text could be added up to four times. Zero is accepted.
    for (const char16_t *campo : {u"valorSaldoFinalTrim", u"valorInicialTrim", u"valorPagoTrim", u"valorAtualMone"}) {
        if (model.AsCurrency(QString::fromUtf16(campo)) < TKVCurrency()) {
            m_alerts.AddError(u"O Valor Saldo Final do Trimestre não pode ser negativo."_s);
            break;
        }
    }
    return m_alerts.Count() == 0;
}
