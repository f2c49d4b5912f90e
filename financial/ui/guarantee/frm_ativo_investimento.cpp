/*
 * Builds the investment dialog of the older layout by giving the base class a 50-character asset
 * code and a due-date hint, then adding one list of its own, Tipo Ativo. On OK the base reads the
 * shared fields, calls LerCamposDoLayout for this list, then Validar for the rule, and saves the
 * row itself.
 */
#include "financial/ui/guarantee/frm_ativo_investimento.h"

#include "entities/registration/operadora_entity.h"
#include "financial/ui/guarantee/ativo_campos.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"

#include <QComboBox>
#include <QFormLayout>

using namespace Qt::StringLiterals;

TFrmAtivoInvestimento::TFrmAtivoInvestimento(const TAtivoRegistro &Registro, QWidget *parent)
    : TFrmAtivoInvestimentoBase(Registro,
                                {50,
                                 u"Data de Vencimento|Todo o título deve ter uma data de Vencimento.<br>Caso não "
                                 "saiba, informe uma data distante, ex. 31/12/2099"_s},
                                parent)
{
    setObjectName(u"TFrmAtivoInvestimento"_s);
    m_cbxTipoAtivo = AtivoCampos::CriarLista(ClientArea(), u"cbxTipoAtivo"_s, {u"Próprio"_s, u"Mantenedor"_s});
    Formulario()->addRow(u"Tipo Ativo:"_s, m_cbxTipoAtivo);
    resize(600, 400);

    TKVApplication *app = TKVApplication::GetInstance();
    const bool tipoAtivoLivre = TOperadoraDAL().EAutogestaoComMantenedor(
        app->GetVar(KVAppVars::IdOperadora).toString(), app->GetVar(KVAppVars::IdTrimestre).toString());
    m_cbxTipoAtivo->setEnabled(tipoAtivoLivre);
    m_cbxTipoAtivo->setFocusPolicy(tipoAtivoLivre ? Qt::StrongFocus : Qt::NoFocus);
    // Written even when the list is locked: LerCamposDoLayout reads it back whatever its enabled
    // state, so an unfilled list would replace the stored tipo_ativo on OK.
    AtivoCampos::EscreverLista(m_cbxTipoAtivo, Registro.value(u"tipo_ativo"_s));
}

void TFrmAtivoInvestimento::LerCamposDoLayout()
{
    RegistroEditado().insert(u"tipo_ativo"_s, AtivoCampos::LerLista(m_cbxTipoAtivo));
}

void TFrmAtivoInvestimento::Validar(TAtivoRegistro &registro, TKVAlertList &alertas)
{
    AtivoGarantidorDados::ValidarInvestimento(registro, alertas);
}
