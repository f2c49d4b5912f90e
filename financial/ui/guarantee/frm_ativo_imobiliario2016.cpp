/*
 * Edits the RGI, the two yes/no answers and the book value of one property on a copy of its
 * record. The constructor fills the editors from m_registro; btnOKClick writes them back and
 * closes the dialog only if GravarImobiliario accepts the record. The quarter decides whether a
 * notice with a link is shown and how large the dialog opens.
 */
#include "financial/ui/guarantee/frm_ativo_imobiliario2016.h"

#include "entities/model/foltra_lib.h"
#include "financial/ui/guarantee/ativo_campos.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// RgiOriginal is kept apart from the record because the RGI can be edited; it stays as it was on
// opening, so saving can still tell which property is meant.
TFrmAtivoImobiliario2016::TFrmAtivoImobiliario2016(const TAtivoRegistro &Registro,
                                                   const QString &RgiOriginal,
                                                   QWidget *parent)
    : TKVfrmDialog(parent), m_registro(Registro), m_rgiOriginal(RgiOriginal)
{
    setObjectName(u"TFrmAtivoImobiliario2016"_s);
    setWindowTitle(u"Ativo Imobiliário"_s);
    auto *root = new QVBoxLayout(ClientArea());
    // A text comparison, valid because the quarter has a fixed width: "201704" gives no notice,
    // "201801" and later do.
    const bool aviso = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString() >= u"201801"_s;
    if (aviso) {
        // Tall enough for the whole text at the dialog's width.
        m_pnAviso = TKVUI::ShowMessageAlert(TextoAviso(), ClientArea(), 110);
        // The panel is built elsewhere, so its labels are looked up to reach linkActivated;
        // without the connection the link would depend on how the label itself handles clicks.
        for (QLabel *l : m_pnAviso->findChildren<QLabel *>())
            connect(l, &QLabel::linkActivated, this, [](const QString &url) { TKVWeb::OpenURL(url); });
    }
    auto *titulo = new QLabel(u"<b>Dados do Imóvel</b>"_s, ClientArea());
    root->addWidget(titulo);
    auto *form = new QFormLayout;
    m_edtRGI = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtRGI"_s);
    KVCampoLimitado::Limitar(m_edtRGI, 50);
    // Refuses anything but digits, though an empty RGI matches too and is left for the save to
    // judge.
    m_edtRGI->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_edtRGI));
    m_cbxRedePropria = AtivoCampos::CriarSimNao(ClientArea(), u"cbxRedePropria"_s);
    m_cbxAssistencial = AtivoCampos::CriarSimNao(ClientArea(), u"cbxAssistencial"_s);
    m_edtValorContabil = AtivoCampos::CriarValor(ClientArea(), u"edtValorContabil"_s, u"###,###,###,###0.00"_s);
    form->addRow(u"RGI:"_s, m_edtRGI);
    form->addRow(u"Rede Própria:"_s, m_cbxRedePropria);
    form->addRow(u"Imóvel Assistêncial:"_s, m_cbxAssistencial);
    form->addRow(u"Valor Contábil:"_s, m_edtValorContabil);
    root->addLayout(form);
    root->addStretch(1);
    // The notice needs the extra room: 720 by 330 with it, 544 by 200 without.
    resize(aviso ? 720 : 544, aviso ? 330 : 200);

    m_edtRGI->setText(m_registro.value(u"id_rgi"_s).toString());
    AtivoCampos::EscreverLista(m_cbxRedePropria, m_registro.value(u"rede_propria"_s));
    AtivoCampos::EscreverLista(m_cbxAssistencial, m_registro.value(u"assistencial"_s));
    AtivoCampos::EscreverValor(m_edtValorContabil, m_registro.value(u"valor_contabil"_s));
}

QString TFrmAtivoImobiliario2016::TextoAviso()
{
    // The address is escaped because it stands in a quoted attribute. The pieces after it are
    // adjacent literals that the compiler joins, so the single suffix at the end makes one QString
    // of them.
    return u"De acordo com a <a href=\""_s + TFOLTRALib::GetURL(127).toHtmlEscaped() +
           u"\">RN 419</a>, de 2016, em seu artigo 34-A:<br /> "
           "A operadora que tiver registrado imóveis operacionais como ativo garantidor poderá manter o respectivo "
           "investimento até 31 de dezembro de 2017.<br /> "
           "§ 1º Não serão recebidos novos pedidos de vinculação de imóveis operacionais.<br /> "
           "§ 2º Nenhum imóvel operacional será considerado ativo garantidor a partir de 1º de janeiro de 2018.<br /> "_s;
}

// Replaces four columns and leaves the others as they came, so data without an editor here, such
// as an address, goes to the save unchanged.
void TFrmAtivoImobiliario2016::btnOKClick()
{
    m_registro.insert(u"id_rgi"_s, m_edtRGI->text());
    m_registro.insert(u"rede_propria"_s, AtivoCampos::LerLista(m_cbxRedePropria));
    m_registro.insert(u"assistencial"_s, AtivoCampos::LerLista(m_cbxAssistencial));
    m_registro.insert(u"valor_contabil"_s, AtivoCampos::LerValor(m_edtValorContabil));
    // A refused save leaves the dialog open with what was typed, ready for correction and another
    // OK.
    if (AtivoCampos::GravarImobiliario(m_registro, m_rgiOriginal))
        done(KVModalResult::mrOk);
}
