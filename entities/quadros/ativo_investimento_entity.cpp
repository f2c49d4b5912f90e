/*
 * Validates investment assets, looks for repeated ones and deletes those of a quarter. IsValid
 * applies rules for all quarters, a rule up to 201504 and further rules from 201601, collecting
 * the errors in the inherited list. The search for a repeated asset and the comparison of book
 * value with calculated value are not part of it, so a caller that needs them calls them itself.
 * As IsValid empties the list first, the value comparison has to come after it for its warning to
 * survive.
 */
#include "entities/quadros/ativo_investimento_entity.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

using namespace Qt::StringLiterals;

void TAtivo_InvestimentoDAL::ExcluirTodos(const QString &OperadoraID, const QString &TrimestreID)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"DELETE FROM Ativo_Investimento WHERE id_operadora=:pid_operadora AND id_trimestre=:pid_trimestre"_s);
    q->SetParam(u"pid_operadora"_s, OperadoraID);
    q->SetParam(u"pid_trimestre"_s, TrimestreID);
    // Callers get one fixed message for any EKVError; other exception types pass through
    // unchanged.
    try {
        q->ExecSQL(u"excluir os ativos de investimento do trimestre"_s);
    } catch (const EKVError &) {
        throw EKVError(u"Erro ao tentar excluir o dados da tabela Ativo_Investimento"_s);
    }
}

bool TAtivo_InvestimentoDAL::JaExiste(const TAtivo_InvestimentoModel &Model)
{
    // Code and custody come from the edit dialog and the import: the casts let a text
    // longer than its column simply match nothing.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select ID_Operadora from Ativo_Investimento where ID_operadora = cast(:pID_Operadora as varchar(100)) "
        "and ID_Trimestre = cast(:pID_Trimestre as varchar(100)) and codigo_ativo = cast(:pCodigoAtivo as "
        "varchar(1000)) "
        "and ID_Tipo_Custodia = cast(:pID_Tipo_Custodia as varchar(100)) and Ativo_InvestimentoID <> :pAtivo_InvestimentoID"_s);
    q->SetParam(u"pID_Operadora"_s, Model.AsString(u"id_operadora"_s));
    q->SetParam(u"pID_Trimestre"_s, Model.AsString(u"id_trimestre"_s));
    q->SetParam(u"pCodigoAtivo"_s, Model.AsString(u"codigo_ativo"_s));
    q->SetParam(u"pID_Tipo_Custodia"_s, Model.AsString(u"id_tipo_custodia"_s));
    // Leaves the row being edited out of its own search. Without it, an unchanged stored row would
    // find itself and count as repeated.
    q->SetParam(u"pAtivo_InvestimentoID"_s, Model.AsInteger(u"Ativo_InvestimentoID"_s));
    q->Open(u"procurar o ativo de investimento repetido"_s);
    return !q->Eof();
}

bool TAtivo_InvestimentoBLL::ValidaCodigoAtivo(const QString &CodigoAtivo)
{
    static const QString permitidos = u"ABCDEFGHIJKLMNOPQRSTUVXWYZ01234567890._"_s;
    const QString texto = KVString::ToUpper(CodigoAtivo);
    // Stops at the first character outside the set: "petr4" becomes PETR4 and passes, "PETR 4"
    // fails on the blank and "AÇÃO" on the Ç. An empty text never enters the loop and is accepted,
    // which IsValid needs for tipo, a field that may be empty.
    for (const QChar c : texto)
        if (!permitidos.contains(c))
            return false;
    return true;
}

bool TAtivo_InvestimentoBLL::ValidarValorCalculado(const TKVCurrency &valor, const TKVCurrency &valorCalculado)
{
    // Both amounts are shown in cents, so they are compared in cents.
    const TKVCurrency contabil = valor.RoundTo(2);
    const TKVCurrency calculado = valorCalculado.RoundTo(2);
    // A zero book value is reported by IsValid as missing, so it gets no warning here. Otherwise
    // 100.004 against 100.00 is equal after rounding, while 100.00 against 99.99 gives the
    // warning.
    if (contabil.IsZero() || contabil == calculado)
        return true;
    m_alerts.AddWarning(
        u"O valor calculado R$"_s + calculado.ToString(2, true) +
        u" (Quant. x Preço unitário) é diferente do valor contábil R$"_s + contabil.ToString(2, true) +
        u" (conta 1221). Verifique se a infomação está correta (devido a arredondamentos é possível diferença "
        "de centavos entre os valores)."_s);
    return false;
}

void TAtivo_InvestimentoBLL::CarregarListaCustodia(QStringList &sl, const QString &TipoCustodia)
{
    // Two separate tests, not an else: an empty type passes both and gives CBLC, CETIP, SELIC and
    // OUTROS in that order, while a type that matches neither adds nothing.
    if (KVString::Equals(TipoCustodia, u"C"_s) || KVString::Empty(TipoCustodia))
        sl << u"CBLC"_s << u"CETIP"_s << u"SELIC"_s;
    if (KVString::Equals(TipoCustodia, u"O"_s) || KVString::Empty(TipoCustodia))
        sl << u"OUTROS"_s;
}

namespace {

// Days since the base date, 0 for the empty date.
double diaDe(const QDate &data) { return TKVTableModel::IsEmptyDate(data) ? 0.0 : KVDate::FromQDate(data); }

} // namespace

bool TAtivo_InvestimentoBLL::IsValid(TAtivo_InvestimentoModel &Model, bool isInserting)
{
    Q_UNUSED(isInserting);
    // Lets one object check several rows in turn: the count at the end then speaks of this row
    // only.
    m_alerts.Clear();
    const QString trimestre = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString();
    const QString tipoAtivo = Model.AsString(u"tipo_ativo"_s);
    const QString custodia = Model.AsString(u"id_tipo_custodia"_s);
    const QString codigo = Model.AsString(u"codigo_ativo"_s);
    const QString tipo = Model.AsString(u"tipo"_s);
    const int tipoBem = Model.AsInteger(u"id_tipo_bem_investimento"_s);
    const QDate emissao = Model.AsDate(u"data_emissao"_s);
    const QDate vencimento = Model.AsDate(u"data_vencimento"_s);

    if (trimestre <= u"201504"_s) {
        // Trimmed for the test only; the message shows the value as it was given.
        const QString t = KVString::Trim(tipoAtivo);
        if (t != u"Próprio"_s && t != u"Mantenedor"_s)
            m_alerts.AddError(u"Tipo Ativo incorreto"_s + KVEnvironment::NewLine() + tipoAtivo);
    }
    if (KVString::Trim(custodia).isEmpty())
        m_alerts.AddError(u"O Tipo de Custódia não foi informado."_s);
    if (KVString::Trim(codigo).isEmpty()) {
        m_alerts.AddError(u"O Código do Ativo não foi informado."_s);
    } else {
        // Reached only with a filled code, so a code made of blanks alone gets the missing message
        // without the one about invalid characters.
        if (!ValidaCodigoAtivo(codigo))
            m_alerts.AddError(
                u"O campo \"Código Ativo Investimento\" contém caracteres Inválidos. Os valores permitidos são letras "
                "de A..Z, e números de 0..9.Os símblos  \"_\" (underline) e \".\" (ponto) também são permitidos. "
                "Atenção: Não pode conter espaços em branco.Valor inválido informado: "_s +
                codigo);
        // The quarter is compared as text, and the length is that of the untrimmed code: 20
        // characters pass, 21 do not.
        if (trimestre >= u"201601"_s && codigo.size() > 20)
            m_alerts.AddError(
                u"O tamanho máximo permitido para o campo \"Código Ativo Investimento\" é de 20 caracteres. "_s +
                KVEnvironment::NewLine() + u"Valor Informado: "_s + codigo);
    }
    if (!ValidaCodigoAtivo(tipo))
        m_alerts.AddError(
            u"O campo \"Tipo Outros\" contém caracteres Inválidos. Os valores permitidos são letras de A..Z, e números "
            "de 0..9. Os símblos  \"_\" (underline) e \".\" (ponto) também são permitidos.Atenção: Não pode conter "
            "espaços em branco. Valor inválido informado: "_s +
            tipo);
    // A missing date counts as 0. For dates after the base date, an issue date without a maturity
    // therefore fails here, while a maturity without an issue date passes, as do two missing dates
    // and two equal ones. From 201601 missing dates get their own errors below.
    if (diaDe(vencimento) < diaDe(emissao))
        m_alerts.AddError(u"A data de Emissão está maior que a Data de Vencimento."_s);
    // OUTROS is the custody that goes without a type of good: here the type may be 0, and from
    // 201601 it must be.
    if (custodia != u"OUTROS"_s && tipoBem == 0)
        m_alerts.AddError(u"O Tipo do Bem não foi informado."_s);
    if (Model.AsCurrency(u"preco_unitario"_s).IsZero())
        m_alerts.AddError(u"O Preço Unitário não foi informado."_s);
    if (Model.AsCurrency(u"valor_contabil"_s).IsZero())
        m_alerts.AddError(u"O Valor Contábil não foi informado."_s);

    // This quarter test is numeric (a quarter that is no number is below it).
    if (trimestre.toInt() >= 201601) {
        const bool outros = KVString::Equals(custodia, u"OUTROS"_s);
        if (TKVTableModel::IsEmptyDate(emissao))
            m_alerts.AddError(u"O campo Data Emissão é obrigatório"_s);
        if (TKVTableModel::IsEmptyDate(vencimento))
            m_alerts.AddError(u"O campo Data Vencimento é obrigatório"_s);
        if (Model.AsCurrency(u"quantidade"_s).IsZero())
            m_alerts.AddError(u"A quantidade deve ser maior que zero"_s);
        if (outros && tipoBem != 0)
            m_alerts.AddError(u"Não deve ser informado o tipo do bem quando a custódia for 'OUTROS'"_s);
        // From 201601 tipo belongs to OUTROS alone: this test rejects it for the other custodies
        // and the next one demands it for OUTROS.
        if (!outros && !tipo.isEmpty())
            m_alerts.AddError(u"Não deve ser informado o 'Tipo Outro' quando a custódia for diferente de 'OUTROS'"_s);
        if (outros && KVString::Empty(tipo))
            m_alerts.AddError(u"Deve ser informado o TIPO OUTROS quando o tipo de custodia for 'OUTROS'"_s);
        const QString cnpj = Model.AsString(u"CNPJEmissor"_s);
        // An empty number gets only the missing message and does not reach ValidCNPJ.
        if (KVString::Empty(cnpj))
            m_alerts.AddError(u"O CNPJ do emissor não foi informado"_s);
        else
            Require(KVValid::ValidCNPJ(cnpj, true));
    }
    return m_alerts.Count() == 0;
}
