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

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmAtivoImobiliario2016::TFrmAtivoImobiliario2016(const TAtivoRegistro &Registro, const QString &RgiOriginal,
                                                   QWidget *parent)
    : TKVfrmDialog(parent), FRegistro(Registro), FRgiOriginal(RgiOriginal)
{
    setObjectName(u"TFrmAtivoImobiliario2016"_s);
    setWindowTitle(u"Ativo Imobiliário"_s);
    auto *root = new QVBoxLayout(ClientArea());
    const bool aviso = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString() >= u"201801"_s;
    if (aviso) {
        // Tall enough for the whole text at the dialog's width.
        pnAviso = TKVUI::ShowMessageAlert(TextoAviso(), ClientArea(), 110);
        for (QLabel *l : pnAviso->findChildren<QLabel *>())
            connect(l, &QLabel::linkActivated, this, [](const QString &url) { TKVWeb::OpenURL(url); });
    }
    auto *titulo = new QLabel(u"<b>Dados do Imóvel</b>"_s, ClientArea());
    root->addWidget(titulo);
    auto *form = new QFormLayout;
    edtRGI = new QLineEdit(ClientArea());
    edtRGI->setObjectName(u"edtRGI"_s);
    edtRGI->setMaxLength(50);
    edtRGI->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edtRGI));
    cbxRedePropria = AtivoCampos::CriarSimNao(ClientArea(), u"cbxRedePropria"_s);
    cbxAssistencial = AtivoCampos::CriarSimNao(ClientArea(), u"cbxAssistencial"_s);
    edtValorContabil = AtivoCampos::CriarValor(ClientArea(), u"edtValorContabil"_s, u"###,###,###,###0.00"_s);
    form->addRow(u"RGI:"_s, edtRGI);
    form->addRow(u"Rede Própria:"_s, cbxRedePropria);
    form->addRow(u"Imóvel Assistêncial:"_s, cbxAssistencial);
    form->addRow(u"Valor Contábil:"_s, edtValorContabil);
    root->addLayout(form);
    root->addStretch(1);
    resize(aviso ? 720 : 544, aviso ? 330 : 200);

    edtRGI->setText(FRegistro.value(u"id_rgi"_s).toString());
    AtivoCampos::EscreverLista(cbxRedePropria, FRegistro.value(u"rede_propria"_s));
    AtivoCampos::EscreverLista(cbxAssistencial, FRegistro.value(u"assistencial"_s));
    AtivoCampos::EscreverValor(edtValorContabil, FRegistro.value(u"valor_contabil"_s));
}

QString TFrmAtivoImobiliario2016::TextoAviso()
{
    return u"De acordo com a <a href=\""_s + TFOLTRALib::GetURL(127).toHtmlEscaped() +
           u"\">RN 419</a>, de 2016, em seu artigo 34-A:<br /> "
           "A operadora que tiver registrado imóveis operacionais como ativo garantidor poderá manter o respectivo "
           "investimento até 31 de dezembro de 2017.<br /> "
           "§ 1º Não serão recebidos novos pedidos de vinculação de imóveis operacionais.<br /> "
           "§ 2º Nenhum imóvel operacional será considerado ativo garantidor a partir de 1º de janeiro de 2018.<br /> "_s;
}

void TFrmAtivoImobiliario2016::btnOKClick()
{
    FRegistro.insert(u"id_rgi"_s, edtRGI->text());
    FRegistro.insert(u"rede_propria"_s, AtivoCampos::LerLista(cbxRedePropria));
    FRegistro.insert(u"assistencial"_s, AtivoCampos::LerLista(cbxAssistencial));
    FRegistro.insert(u"valor_contabil"_s, AtivoCampos::LerValor(edtValorContabil));
    TKVAlertList alertas;
    AtivoGarantidorDados::ValidarImobiliario(FRegistro, alertas);
    if (alertas.Count() > 0) {
        KVWindows::AlertBox(alertas, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString());
        return;
    }
    try {
        AtivoGarantidorDados::SalvarImobiliario(FRegistro, FRgiOriginal);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    done(KVModalResult::mrOk);
}
