/*
 * Checks a real-estate asset by rules chosen from the current quarter, which is read from the
 * application variables. Some rules hold in every quarter, one starts at 201601 and a larger group
 * applies only before 201504. A broken rule adds its error to the inherited list and checking goes
 * on, so one call can report several problems. The DAL turns dates into text, which serves both as
 * the test for a missing date and as wording for the messages.
 */
#include "entities/quadros/ativo_imobiliario_entity.h"

#include "entities/reference/tb_tipo_bem_imobiliario_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace {

// Stands for a missing date on both sides: RetornaDataValida returns it and IsValid compares with
// it, so the two must use this same constant.
const QString kDataVazia = u" / /  "_s;

} // namespace

QString TAtivo_ImobiliarioDAL::RetornaDataValida(const QDate &Data)
{
    if (TKVTableModel::IsEmptyDate(Data))
        return kDataVazia;
    return KVDate::ToString(KVDate::FromQDate(Data));
}

bool TAtivo_ImobiliarioBLL::IsValid(TAtivo_ImobiliarioModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    // Quarters are six-character text such as 201504, so comparing them as text gives the same
    // order as comparing the numbers. An empty quarter sorts below 201504 and gets the older
    // rules.
    const QString trimestre = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString();
    const QString rgi = model.AsString(u"id_rgi"_s);

    if (KVString::Trim(rgi).isEmpty())
        m_alerts.AddError(u"O RGI não foi informado."_s);
    else if (!KVString::IsNumeric(rgi))
        m_alerts.AddError(u"O RGI deve ser um código numérico."_s + KVEnvironment::NewLine() + u"Valor Informado: "_s +
                          rgi);

    // Only the first character counts, in either case: "sim" passes as S, while a leading blank
    // fails.
    const QString redePropria = KVString::ToUpper(model.AsString(u"rede_propria"_s).left(1));
    if (redePropria != u"S"_s && redePropria != u"N"_s)
        m_alerts.AddError(u"Rede Própria inválida."_s);

    if (model.AsCurrency(u"valor_contabil"_s).IsZero())
        m_alerts.AddError(u"O Valor Contábil não foi informado."_s);

    if (trimestre >= u"201601"_s && KVString::Empty(model.AsString(u"Assistencial"_s)))
        m_alerts.AddError(u"O Campo Assistencial é obrigatório"_s + KVEnvironment::NewLine() + u"RGI: "_s + rgi);

    if (trimestre < u"201504"_s) {
        const int tipoBem = model.AsInteger(u"id_tipo_bem_imobiliario"_s);
        if (tipoBem == 0) {
            m_alerts.AddError(u"O Tipo de Bem não foi informado."_s);
        } else if (tipoBem > 0) {
            // The lookup runs only for a positive code, so a type of 0 gives one message and no
            // lookup.
            TTB_Tipo_Bem_ImobiliarioDAL tipos;
            if (!tipos.ExistTipoBemImobiliario(tipoBem))
                m_alerts.AddError(u"O Tipo de Bem informado é inválido."_s);
        }
        if (KVString::Trim(model.AsString(u"endereco"_s)).isEmpty())
            m_alerts.AddError(u"O Endereço não foi informado."_s);
        if (KVString::Trim(model.AsString(u"cep"_s)).isEmpty())
            m_alerts.AddError(u"O CEP não foi informado."_s);
        if (model.AsInteger(u"id_municipio"_s) == 0)
            m_alerts.AddError(u"O Município não foi informado."_s);
        const QString tipoAtivo = KVString::Trim(model.AsString(u"tipo_ativo"_s));
        if (tipoAtivo != u"Próprio"_s && tipoAtivo != u"Mantenedor"_s)
            m_alerts.AddError(u"Tipo Ativo incorreto."_s);

        TAtivo_ImobiliarioDAL dal;
        const QDate aquisicao = model.AsDate(u"data_aquisicao"_s);
        const QDate avaliacao = model.AsDate(u"data_avaliacao"_s);
        const QDate venda = model.AsDate(u"data_venda"_s);
        const QString textoAquisicao = dal.RetornaDataValida(aquisicao);
        const QString textoAvaliacao = dal.RetornaDataValida(avaliacao);
        const QString textoVenda = dal.RetornaDataValida(venda);
        const bool temAvaliacao = textoAvaliacao != kDataVazia;
        const bool temVenda = textoVenda != kDataVazia;
        if (textoAquisicao == kDataVazia) {
            m_alerts.AddError(u"A Data de Aquisição deve ser informada."_s);
        } else {
            // Equal dates pass all three tests. With acquisition on 10/03/2015, an appraisal on
            // 09/03/2015 is an error and one on 10/03/2015 is not. A missing acquisition date has
            // its own error above and skips these comparisons.
            if (temAvaliacao && aquisicao > avaliacao)
                m_alerts.AddError(u"A Data de Avaliação ("_s + textoAvaliacao +
                                  u") não pode ser menor que a Data de Aquisição ("_s + textoAquisicao + u")."_s);
            // Both dates are optional, so the order is tested only when the two are present.
            if (temVenda && temAvaliacao && venda < avaliacao)
                m_alerts.AddError(u"A Data de Venda ("_s + textoVenda +
                                  u") não pode ser menor do que a Data de Avaliação ("_s + textoAvaliacao + u")."_s);
            if (temVenda && aquisicao > venda)
                m_alerts.AddError(u"A Data da Venda ("_s + textoVenda + u") "_s +
                                  u"não pode ser menor do que a Data de Aquisição ("_s + textoAquisicao + u")."_s);
        }
    }
    return m_alerts.Count() == 0;
}
