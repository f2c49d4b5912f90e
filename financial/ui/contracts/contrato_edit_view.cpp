#include "financial/ui/contracts/contrato_edit_view.h"

#include "entities/quadros/contrato_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/contracts/contrato_estipulado_quadro.h"
#include "financial/contracts/contrato_quadro.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

TContratoEditView::TContratoEditView(QWidget *parent) : TKVfrmDialog(parent), m_entity(std::make_unique<TContratoEntity>())
{
    setObjectName(u"TContratoEditView"_s);
    // Its creator owns it (on the stack or in a pointer), not the close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(u"Contrato"_s);
    auto *form = new QFormLayout(ClientArea());
    auto *linhaRegistro = new QWidget(ClientArea());
    auto *h = new QHBoxLayout(linhaRegistro);
    h->setContentsMargins(0, 0, 0, 0);
    dbeRegistro_Ans = new QLineEdit(linhaRegistro);
    dbeRegistro_Ans->setObjectName(u"dbeRegistro_Ans"_s);
    dbeRegistro_Ans->setMaxLength(6);
    btnPesquisar = new QToolButton(linhaRegistro);
    btnPesquisar->setObjectName(u"btnPesquisar"_s);
    btnPesquisar->setText(u"..."_s);
    h->addWidget(dbeRegistro_Ans);
    h->addWidget(btnPesquisar);
    h->addStretch(1);
    edtNome = new QLineEdit(ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setReadOnly(true);
    edtNome->setMinimumWidth(360);
    edtCNPJ = new QLineEdit(ClientArea());
    edtCNPJ->setObjectName(u"edtCNPJ"_s);
    edtCNPJ->setReadOnly(true);
    dbeQuantidade_Vida = new QLineEdit(ClientArea());
    dbeQuantidade_Vida->setObjectName(u"dbeQuantidade_Vida"_s);
    dbeQuantidade_Vida->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dbeValor = new QLineEdit(ClientArea());
    dbeValor->setObjectName(u"dbeValor"_s);
    KVWindows::ConfigureDBEditMoney(dbeValor, u"###,###,###,###0.00"_s);
    form->addRow(u"Registro ANS"_s, linhaRegistro);
    form->addRow(u"Nome"_s, edtNome);
    form->addRow(u"CNPJ"_s, edtCNPJ);
    form->addRow(u"Quantidade de Vidas"_s, dbeQuantidade_Vida);
    form->addRow(u"Valor"_s, dbeValor);
    connect(dbeRegistro_Ans, &QLineEdit::editingFinished, this, &TContratoEditView::dbeRegistro_AnsExit);
    connect(btnPesquisar, &QToolButton::clicked, this, &TContratoEditView::btnPesquisarClick);
}

TContratoEditView::~TContratoEditView() = default;

void TContratoEditView::SetParams(qint64 ContratoId, const QString &TipoContrato)
{
    m_contratoId = ContratoId;
    m_tipoContrato = TipoContrato;
    if (m_contratoId != -1) {
        m_entity = TContratoDAO().GetById(m_contratoId);
        m_tipoContrato = m_entity->AsString(u"TipoContrato"_s);
    } else {
        m_entity = std::make_unique<TContratoEntity>();
        TKVApplication *app = TKVApplication::GetInstance();
        m_entity->SetValue(u"IdOperadora"_s, app->GetVar(KVAppVars::IdOperadora).toString());
        m_entity->SetValue(u"IdTrimestre"_s, app->GetVar(KVAppVars::IdTrimestre).toString());
        m_entity->SetValue(u"TipoContrato"_s, m_tipoContrato);
    }
    setWindowTitle(ContratoQuadro::Titulo(m_tipoContrato));
    dbeRegistro_Ans->setText(m_entity->AsString(u"REgistroAns"_s));
    const int vidas = m_entity->AsInteger(u"QuantidadeVida"_s);
    dbeQuantidade_Vida->setText(vidas == 0 ? QString() : QString::number(vidas));
    const double valor = m_entity->AsDouble(u"Valor"_s);
    dbeValor->setText(valor == 0.0 ? QString() : TKVCurrency::FromDouble(valor).ToString(2));
    if (m_contratoId != -1) {
        dbeRegistro_Ans->setReadOnly(true);
        btnPesquisar->setEnabled(false);
        pesquisar();
        QTimer::singleShot(0, dbeQuantidade_Vida, qOverload<>(&QWidget::setFocus));
    } else {
        QTimer::singleShot(0, dbeRegistro_Ans, qOverload<>(&QWidget::setFocus));
    }
}

void TContratoEditView::pesquisar()
{
    const QString registro = dbeRegistro_Ans->text().trimmed();
    const TContraparteContrato c = ContratoEstipuladoQuadro::Contraparte(registro);
    if (c.Encontrada) {
        edtNome->setText(c.Nome);
        edtCNPJ->setText(c.CNPJ.isEmpty() ? QString() : KVString::FormatMask(c.CNPJ, TFormatMask::fmCNPJ));
        dbeQuantidade_Vida->setFocus();
        return;
    }
    edtNome->clear();
    edtCNPJ->clear();
    if (!registro.isEmpty() && m_contratoId == -1)
        KVWindows::MessageBox(ContratoEstipuladoQuadro::MensagemNaoEncontrado(registro), u"Registro ANS não encontrado"_s,
                              KVMsg::IconWarning);
}

void TContratoEditView::dbeRegistro_AnsExit()
{
    if (m_fechando)
        return;
    if (m_contratoId != -1 || dbeRegistro_Ans->text().trimmed().isEmpty())
        return;
    dbeRegistro_Ans->setText(ContratoEstipuladoQuadro::RegistroSeisDigitos(dbeRegistro_Ans->text()));
    pesquisar();
}

void TContratoEditView::btnPesquisarClick()
{
    const QString escolhida = TFOLTRAPesquisa::OperadoraANS();
    if (escolhida.isEmpty())
        return;
    dbeRegistro_Ans->setText(escolhida);
    pesquisar();
}

void TContratoEditView::btnOKClick()
{
    TKVCurrency valor;
    if (!TKVCurrency::TryParse(dbeValor->text(), valor))
        valor = TKVCurrency();
    bool ok = false;
    int vidas = QLocale(QLocale::Portuguese, QLocale::Brazil).toInt(dbeQuantidade_Vida->text().trimmed(), &ok);
    if (!ok)
        vidas = dbeQuantidade_Vida->text().trimmed().toInt();
    m_entity->SetValue(u"REgistroAns"_s, dbeRegistro_Ans->text().trimmed());
    m_entity->SetValue(u"QuantidadeVida"_s, vidas);
    m_entity->SetValue(u"Valor"_s, valor.RoundTo(2).ToDouble());
    const bool novo = m_contratoId == -1;
    const QStringList alertas = ContratoQuadro::Validar(novo, *m_entity);
    if (!alertas.isEmpty()) {
        TKVAlertList lista;
        for (const QString &a : alertas)
            lista.AddError(a);
        KVWindows::AlertBox(lista, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString());
        return;
    }
    try {
        if (novo)
            TContratoDAO().Insert(*m_entity);
        else
            TContratoDAO().Update(*m_entity);
    } catch (const EKVError &e) {
        // A refused write keeps the dialog open with what was typed.
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + e.message(), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    accept();
}

void TContratoEditView::done(int r)
{
    m_fechando = true;
    TKVfrmDialog::done(r);
}
