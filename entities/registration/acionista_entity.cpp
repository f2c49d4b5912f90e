/*
 * Validates a shareholder against the capital totals of the current operator and quarter. IsValid
 * reads the totals row through TAcionista_Total and the quantity already stored through
 * TAcionistaDAL, then compares the new quantity with what is still free. Findings collect in
 * m_alerts, so one call can report several errors. A quantity typed as no whole number must be
 * handed over before IsValid runs.
 */
#include "entities/registration/acionista_entity.h"

#include "entities/registration/acionista_total_entity.h"
#include "entities/registration/nome_por_documento.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/validation/kv_valid.h"

#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;

QString TAcionistaDAL::GetNome(const QString &CPF_CNPJ)
{
    return KVNomePorDocumento::Nome(u"acionista"_s, CPF_CNPJ, u"ler o nome do acionista"_s);
}

// The document comes from the edit dialog untrimmed: the cast lets a text longer than
// its column simply match nothing instead of failing in the engine.
double TAcionistaDAL::GetQuantidadeAnterior(const QString &CPF_CNPJ)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select Quantidade from acionista where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
        u" and cpf_cnpj = cast(:pcpf_cnpj as varchar(100)) order by nome"_s);
    // Supplies the operator and quarter parameters; only the document is left to set here.
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcpf_cnpj"_s, CPF_CNPJ);
    q->Open(u"ler a quantidade de ações/cotas do acionista"_s);
    // No stored row counts as 0, so a new shareholder adds nothing to the remaining quotas.
    if (q->Eof())
        return 0;
    // Read as a 64-bit integer first; the double then holds whole numbers exactly up to 2^53.
    return static_cast<double>(q->FieldByName(u"Quantidade"_s).toLongLong());
}

namespace {

// "###,###,###,###0": whole number, thousands grouped by the user's settings.
QString quantidadeTexto(double value) { return QLocale().toString(static_cast<qlonglong>(std::llround(value))); }

} // namespace

bool TAcionistaBLL::IsValid(TAcionistaModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    const QString tipoPessoa = model.AsString(u"tipo_pessoa"_s);
    const QString cpfCnpj = model.AsString(u"cpf_cnpj"_s);
    const QString nome = model.AsString(u"nome"_s);
    const double quantidade = model.AsDouble(u"quantidade"_s);
    const bool fisica = tipoPessoa.startsWith(u'F');
    const bool juridica = tipoPessoa.startsWith(u'J');

    if (fisica) {
        Require(KVValid::ValidCPF(cpfCnpj, true));
        // The Nome60 check runs only after the basic name check passes, so a name that fails the
        // first is not reported twice.
        if (Require(KVValid::ValidName(nome)))
            Require(KVValid::ValidNameStNome60(nome, u"Nome"_s));
    }
    if (juridica) {
        Require(KVValid::ValidCNPJ(cpfCnpj, true));
        if (Require(KVValid::ValidRazaoSocial(nome, false)))
            Require(KVValid::ValidNameStNome60(nome, u"Nome"_s));
    }
    // At most one of these three errors is added, and the typed text goes first because the
    // model's number says nothing about it.
    if (!m_quantidadeDigitada.isEmpty())
        m_alerts.AddError(u"A Quantidade de Ações/Cotas \""_s + m_quantidadeDigitada +
                          u"\" não é um número inteiro."_s);
    else if (quantidade < 0)
        m_alerts.AddError(u"A Quantidade de Ações/Cotas deve ser maior que zero."_s);
    else if (quantidade == 0)
        m_alerts.AddError(u"Não foi informada a Quantidade de Ações/Cotas."_s);

    {
        TAcionista_Total total;
        total.DAL().GetAcionistaTotal(total.Model());
        // Applies only when the capital is marked "Sim"; exactly 5% passes and anything above is
        // refused.
        if (total.Model().AsString(u"Pulverizado"_s) == u"Sim"_s &&
            model.AsCurrency(u"percentual"_s) > TKVCurrency::FromInteger(5))
            m_alerts.AddError(u"Para pulverizado, quotista não pode ter mais que 5%."_s);
        // The quantity this shareholder already holds goes back to the remaining ones.
        TAcionistaDAL dal;
        // With 100 quotas remaining and 40 already stored for this document, 140 is accepted and
        // 141 refused. Without the 40, saving an unchanged shareholder could fail.
        const double disponivel = total.Model().AsDouble(u"quotas_restante"_s) + dal.GetQuantidadeAnterior(cpfCnpj);
        if (disponivel < quantidade)
            m_alerts.AddError(u"A quantidade de cotas que você lançou é maior que as Restantes ("_s +
                              quantidadeTexto(disponivel) + u")"_s);
    }

    // The texts are compared as they stand, so both must be in the same format.
    if (juridica && cpfCnpj == TKVApplication::GetInstance()->GetVar(KVAppVars::CnpjOperadora).toString())
        m_alerts.AddError(u"A ANS não aceita lançamentos com o CNPJ da própria operadora (Ações em tesouraria). "
                          u"A orientação é que deve-se lançar com o CPF(s) dos sócio(s)."_s);
    return m_alerts.Count() == 0;
}
