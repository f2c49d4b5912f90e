/*
 * Builds the investment dialog of the newer layout on top of the base class, with a 20-character
 * asset code and three more fields: issuer, linked mark and the issuer's CNPJ. The constructor
 * fills them from the row it is given; on OK the base calls LerCamposDoLayout to put them back
 * into its own copy of the row, then Validar. A change of custody runs the base's lock between
 * type of asset and Tipo Outros.
 */
#include "financial/ui/guarantee/frm_ativo_investimento2016.h"

#include "financial/ui/guarantee/ativo_campos.h"
#include "framework/system/kv_system_strings.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Both sentences are shared by the hints of Nome Emissor and Vinculado.
const QString kXml = u"Este campo não será gerado no XML."_s;
const QString kControle = u"Ele serve apenas para controle interno do software."_s;

} // namespace

TFrmAtivoInvestimento2016::TFrmAtivoInvestimento2016(const TAtivoRegistro &Registro, QWidget *parent)
    : TFrmAtivoInvestimentoBase(Registro,
                                {20,
                                 u"Data de Vencimento|Todo o título deve ter uma data de Vencimento.<br>Caso não "
                                 "saiba, informe uma data distante, ex. 31/12/2099."_s},
                                parent)
{
    setObjectName(u"TFrmAtivoInvestimento2016"_s);
    QWidget *area = ClientArea();
    m_edtEmissor = KVWidgets::Named(new QLineEdit(area), u"edtEmissor"_s);
    KVCampoLimitado::Limitar(m_edtEmissor, 50);
    m_cbxVinculado = AtivoCampos::CriarSimNao(area, u"cbxVinculado"_s);
    m_edtCNPJEmissor = KVWidgets::Named(new QLineEdit(area), u"edtCNPJEmissor"_s);
    m_edtCNPJEmissor->setInputMask(u"99.999.999/9999-99;_"_s);
    m_edtCNPJEmissor->setMaximumWidth(160);
    QFormLayout *form = Formulario();
    form->addRow(
        u"Nome Emissor:"_s,
        AtivoCampos::LinhaComInformacao(
            area,
            m_edtEmissor,
            AtivoCampos::CriarInformacao(area, u"imgEmissor"_s, u"Emissor|"_s + kXml + u"<br>"_s + kControle)));
    form->addRow(
        u"Vinculado:"_s,
        AtivoCampos::LinhaComInformacao(
            area,
            m_cbxVinculado,
            AtivoCampos::CriarInformacao(area, u"imgVinculado"_s, u"Vinculado|"_s + kXml + u"<br>"_s + kControle)));
    form->addRow(u"CNPJ Emissor:"_s, m_edtCNPJEmissor);
    resize(600, 470);

    m_edtEmissor->setText(Registro.value(u"emissor"_s).toString());
    AtivoCampos::EscreverLista(m_cbxVinculado, Registro.value(u"vinculado"_s));
    m_edtCNPJEmissor->setText(Registro.value(u"cnpjemissor"_s).toString());
    // The base constructor has already filled the custody by now, so loading a row does not run
    // the lock, which clears fields; it runs from the first change on.
    connect(Custodia(), &QComboBox::currentIndexChanged, this, &TFrmAtivoInvestimento2016::cbxCustodiaChange);
}

void TFrmAtivoInvestimento2016::LerCamposDoLayout()
{
    TAtivoRegistro &r = RegistroEditado();
    r.insert(u"emissor"_s, AtivoCampos::LerTexto(m_edtEmissor));
    r.insert(u"vinculado"_s, AtivoCampos::LerLista(m_cbxVinculado));
    // The input mask leaves its separators in text() even when nothing was typed, so emptiness can
    // only be tested on the digits. 12.345.678/0001-95 is stored as 12345678000195, and an empty
    // box as null.
    const QString cnpj = KVString::RetornaNumerico(m_edtCNPJEmissor->text());
    r.insert(u"cnpjemissor"_s, cnpj.isEmpty() ? QVariant() : QVariant(cnpj));
}

void TFrmAtivoInvestimento2016::Validar(TAtivoRegistro &registro, TKVAlertList &alertas)
{
    AtivoGarantidorDados::ValidarInvestimento2016(registro, alertas);
}
