/*
 * Holds the rules for a controlled company and the calculation of the share held in it. IsValid
 * gathers its findings in the object's own m_alerts, while ValidarInclusao writes to a list given
 * by the caller. The duplicate check is only in ValidarInclusao, so an insertion needs both calls.
 */
#include "entities/registration/controlada_entity.h"

#include "entities/registration/nome_por_documento.h"
#include "entities/registration/participacao.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

using namespace Qt::StringLiterals;

QString TControladaDAL::GetNomeControlada(const QString &CNPJ)
{
    return KVNomePorDocumento::Nome(u"Controlada"_s, CNPJ, u"ler o nome da controlada"_s);
}

bool TControladaBLL::ValidarNome(const QString &nome) const
{
    // Accented letters are listed one by one; a letter absent from this text, such as "ü", makes
    // the name invalid.
    static const QString valid =
        u"abcdefghijklmnopqrstuvxwyzABCDEFGHIJKLMNOPQRSTUVXWYZ0123456789 ./-áÁãÃâÂéÉêÊíÍóÓõÕôÔúÚçÇ,"_s;
    for (const QChar c : nome)
        if (!valid.contains(c))
            return false;
    return true;
}

std::optional<TKVCurrency> TControladaBLL::PercentualParticipacao(const TKVCurrency &quantidade,
                                                                  const TKVCurrency &total)
{
    // With both values zero there is no percentage to give, which nullopt keeps apart from a
    // result of 0.
    if (quantidade.IsZero() && total.IsZero())
        return std::nullopt;
    return Participacao::Percentual(quantidade, total);
}

void TControladaBLL::ValidarInclusao(const TControladaModel &model, TKVAlertList &alertas)
{
    // For inserting only: a company already stored would find its own row here and be refused.
    const QString nome = TControladaDAL().GetNomeControlada(model.AsString(u"cpf_cnpj"_s));
    if (!nome.isEmpty())
        alertas.AddError(u"Já existe uma Controlada com este CNPJ: "_s + nome);
}

bool TControladaBLL::IsValid(TControladaModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    const QString cnpj = model.AsString(u"cpf_cnpj"_s);
    const double quantidade = model.AsDouble(u"quantidade_acoes"_s);
    const double total = model.AsDouble(u"total_acoes"_s);

    const QString cnpjOperadora = TKVApplication::GetInstance()->GetVar(KVAppVars::CnpjOperadora).toString();
    if (cnpj == cnpjOperadora)
        m_alerts.AddError(u"O CNPJ da controlada não pode ser o mesmo da Operadora,  CNPJ: "_s +
                          KVString::ApplyEditMask(cnpjOperadora, u"##.###.###/####-##;0; "_s));
    Require(KVValid::ValidNameStNome60(model.AsString(u"nome"_s), u"Razão Social"_s));
    Require(KVValid::ValidCNPJ(cnpj, true));
    // The three share checks are independent. A quantity of 10 with a total of 0 adds two errors,
    // one for the total and one for the quantity exceeding it; 100 of 100 passes.
    if (!(quantidade > 0))
        m_alerts.AddError(u"A Quantidade de Ações tem que ser maior que 0."_s);
    if (!(total > 0))
        m_alerts.AddError(u"O Total de Ações tem que ser maior que 0."_s);
    if (quantidade > total)
        m_alerts.AddError(u"O Total de Ações tem que ser maior ou igual a Quantidade de Acões."_s);
    return m_alerts.Count() == 0;
}
