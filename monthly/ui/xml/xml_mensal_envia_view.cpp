#include "monthly/ui/xml/xml_mensal_envia_view.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/kv_widgets.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/period/competencia_mensal_vo.h"
#include "monthly/period/opcao_mensal_dao.h"
#include "monthly/ui/xml/xml_mensal_envia_controller.h"
#include "monthly/xml/xml_mensal_envio.h"
#include "monthly/xml/xml_mensal_gera_service.h"
#include "framework/system/diops_view_names.h"
#include "transmission/direct/zq_envia_diops_api.h"
#include "transmission/java/zq_envia_diops_java.h"
#include "transmission/receipt/zq_envia_diops_resposta.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "xml/ui/xml_primeira_exibicao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The buttons stay disabled (and the window open) while a click runs; the password
// is overwritten when it ends.
class TCliqueXmlMensal {
public:
    TCliqueXmlMensal(QString &senha, std::initializer_list<QWidget *> botoes) : m_senha(senha), m_botoes(botoes)
    {
        for (QWidget *b : m_botoes)
            b->setEnabled(false);
    }
    ~TCliqueXmlMensal()
    {
        m_senha.fill(u' ');
        m_senha.clear();
        for (QWidget *b : m_botoes)
            b->setEnabled(true);
    }
    TCliqueXmlMensal(const TCliqueXmlMensal &) = delete;
    TCliqueXmlMensal &operator=(const TCliqueXmlMensal &) = delete;

private:
    QString &m_senha;
    std::vector<QWidget *> m_botoes;
};

} // namespace

TXmlMensalEnviaView::TXmlMensalEnviaView(QWidget *parent)
    : TKVfrmDialog(parent), m_xsEnviaDIOPSJava(std::make_unique<TZQEnviaDIOPSJava>()),
      m_controller(std::make_unique<TXmlMensalEnviaController>())
{
    KVWidgets::Identify(this, u"TXmlMensalEnviaView"_s, u"Enviar DIOPS Mensal para ANS"_s, {560, 230});

    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(12, 10, 12, 6);

    auto *titulo = new QLabel(u"Enviar utilizando "_s, ClientArea());
    titulo->setStyleSheet(u"font-weight: bold;"_s);
    area->addWidget(titulo);
    m_rbApiLocal = KVWidgets::Named(new QRadioButton(u"KELVORA Native API (não precisa do JAVA)"_s, ClientArea()),
                                    u"rbApiLocal"_s);
    area->addWidget(m_rbApiLocal);
    auto *linhaJava = new QHBoxLayout;
    m_rbJava = KVWidgets::Named(new QRadioButton(u"JAVA "_s, ClientArea()), u"rbJava"_s);
    m_lblJavaVersao = KVWidgets::Named(new QLabel(u"?"_s, ClientArea()), u"lblJavaVersao"_s);
    m_lblJavaVersao->setWordWrap(true);
    linhaJava->addWidget(m_rbJava);
    linhaJava->addWidget(m_lblJavaVersao, 1);
    area->addLayout(linhaJava);
    area->addSpacing(8);

    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(u"Competência"_s, ClientArea()), 0, 0);
    m_edtCompetencia = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtCompetencia"_s);
    m_edtCompetencia->setReadOnly(true);
    m_edtCompetencia->setAlignment(Qt::AlignCenter);
    m_edtCompetencia->setFocusPolicy(Qt::NoFocus);
    m_edtCompetencia->setMaximumWidth(90);
    grade->addWidget(m_edtCompetencia, 0, 1, Qt::AlignLeft);
    grade->addWidget(new QLabel(u"Pasta para salvar o recibo "_s, ClientArea()), 1, 0);
    auto *linhaPasta = new QHBoxLayout;
    m_edtPastaSalvar = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtPastaSalvar"_s);
    m_btnPastaSalvar = KVWidgets::LookupButton(ClientArea(), u"btnPastaSalvar"_s);
    linhaPasta->addWidget(m_edtPastaSalvar, 1);
    linhaPasta->addWidget(m_btnPastaSalvar);
    grade->addLayout(linhaPasta, 1, 1);
    grade->setColumnStretch(1, 1);
    area->addLayout(grade);
    area->addStretch(1);

    // The proxy button sits on the button row, at its left.
    m_btnProxy = KVWidgets::Named(new QPushButton(u"&Proxy..."_s, m_pnLeft), u"btnProxy"_s);
    m_btnProxy->setMinimumSize(71, 25);
    m_btnProxy->setAutoDefault(false);
    if (auto *linha = qobject_cast<QHBoxLayout *>(m_pnLeft->layout())) {
        linha->setContentsMargins(8, 0, 8, 0);
        linha->insertWidget(0, m_btnProxy);
    }

    connect(m_btnPastaSalvar, &QToolButton::clicked, this, [this] { btnPastaSalvarClick(); });
    connect(m_btnProxy, &QPushButton::clicked, this, [this] { btnProxyClick(); });
}

TXmlMensalEnviaView::~TXmlMensalEnviaView() { m_senhaANS.fill(u' '); }

void TXmlMensalEnviaView::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    XmlPrimeiraExibicao::Executar(*this, m_mostrado, [this] { FormShow(); });
}

void TXmlMensalEnviaView::FormShow()
{
    m_rbApiLocal->setChecked(true);
    m_edtCompetencia->setText(TCompetenciaMensalVO(TCompetenciaMensalDAO::CompetenciaAtual().mid(6, 6)).GetMaskedValue());
    VerificarJava();
    m_edtPastaSalvar->setText(TOpcaoMensalDAO().GetUltimaPasta());
    m_edtPastaSalvar->setFocus();
}

void TXmlMensalEnviaView::VerificarJava()
{
    m_lblJavaVersao->setText(XmlMensalEnvio::DescricaoJava(*m_xsEnviaDIOPSJava, m_javaUtilizavel));
    if (!m_javaUtilizavel)
        m_lblJavaVersao->setStyleSheet(u"color: red;"_s);
    m_rbJava->setEnabled(m_javaUtilizavel);
}

void TXmlMensalEnviaView::btnPastaSalvarClick()
{
    const QString pasta = QFileDialog::getExistingDirectory(this, u"Pasta dos arquivos XML e Recibos"_s,
                                                            m_edtPastaSalvar->text());
    if (!pasta.isEmpty())
        m_edtPastaSalvar->setText(QDir::toNativeSeparators(pasta));
}

void TXmlMensalEnviaView::btnProxyClick()
{
    try {
        m_controller->MostrarProxyView();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

void TXmlMensalEnviaView::done(int result)
{
    // Closing waits for a send under way (the waiting loop processes window events).
    if (!m_btnCancel->isEnabled())
        return;
    TKVfrmDialog::done(result);
}

void TXmlMensalEnviaView::btnOKClick()
{
    const TCliqueXmlMensal clique(m_senhaANS, {m_btnOK, m_btnCancel, m_btnProxy});
    try {
        Enviar();
    } catch (const EKVError &e) {
        KVUserInterface::Current().ShowGlobalError(e.message());
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

void TXmlMensalEnviaView::Enviar()
{
    const QString pasta = KVString::Trim(m_edtPastaSalvar->text());
    const QString recusa = XmlMensalEnvio::ValidarPasta(pasta);
    if (!recusa.isEmpty()) {
        KVWindows::MessageBox(recusa, u"Atenção"_s, KVMsg::IconWarning);
        m_edtPastaSalvar->setFocus();
        return;
    }
    TOpcaoMensalDAO opcao;
    opcao.InsertDefault();
    opcao.SetUltimaPasta(pasta);
    // The settings first: a wrong one is named before the password is asked.
    try {
        ZQEnviaDiopsAPI::ConferirConfiguracao(XMLMensal, !m_rbJava->isChecked());
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message() + u"\r\n\r\nO arquivo XML não foi enviado."_s, u"Configuração do envio"_s,
                              KVMsg::IconWarning);
        return;
    }
    if (!PedirSenha())
        return;

    m_arquivoXML.clear();
    m_conteudoXML.clear();
    m_manterArquivoXML = ZQTransmissaoSettings::ManterArquivoXMLAtivo();
    // Whatever happens from here on, the file does not outlive the click unless kept.
    const TZQApagaArquivoXMLEnvio apaga(m_arquivoXML, m_manterArquivoXML);
    Gerar(pasta);
    m_xsEnviaDIOPSJava->ManterArquivoXML = m_manterArquivoXML;

    TZQEnviaDIOPSRequest request = XmlMensalEnvio::PreencherRequest(TCompetenciaMensalDAO::CompetenciaAtual(),
                                                                    m_arquivoXML, m_conteudoXML, pasta, m_senhaANS);
    const TZQEnviaDIOPSResponse response = EnviarPelaRota(request);
    request.SenhaANS.fill(u' ');
    request.Proxy.Senha.fill(u' ');
    if (!m_manterArquivoXML)
        QFile::remove(m_arquivoXML);
    MostrarResposta(response);
}

bool TXmlMensalEnviaView::PedirSenha()
{
    std::unique_ptr<QDialog> senha = TKVViewRouter::CreateDialog(DiopsViews::TFrmSenhaANS);
    if (senha->exec() != KVModalResult::mrOk)
        return false;
    QString digitada = senha->property("Senha").toString();
    m_senhaANS = KVString::Trim(digitada);
    digitada.fill(u' ');
    return !m_senhaANS.isEmpty();
}

void TXmlMensalEnviaView::Gerar(const QString &pasta)
{
    TKVFrmProgress progresso(this);
    progresso.SetCaption(u"Gerando arquivo XML Mensal"_s);
    progresso.CanCancel = false;
    progresso.ShowProgress = false;
    progresso.ShowAnimateImage = true;
    progresso.SetText(u"Gerando arquivo XML Mensal"_s);
    progresso.setWindowModality(Qt::ApplicationModal);
    progresso.show();
    QCoreApplication::processEvents();
    TXmlMensalGeraService service(TCompetenciaMensalDAO::CompetenciaAtual(), pasta);
    service.GerarXml();
    service.SalvarArquivo();
    m_arquivoXML = service.GetNomeArquivoXml();
    m_conteudoXML = service.GetConteudoStr();
}

TZQEnviaDIOPSResponse TXmlMensalEnviaView::EnviarPelaRota(TZQEnviaDIOPSRequest &request)
{
    // The busy window only animates; the send does not depend on it.
    std::unique_ptr<QWidget> ocupado;
    if (KVViewRegistry::IsRegistered(DiopsViews::TFrmCircularProgress)) {
        ocupado.reset(TKVViewRouter::CreateView(DiopsViews::TFrmCircularProgress));
        ocupado->setWindowTitle(u"Enviando XML..."_s);
        ocupado->show();
        QCoreApplication::processEvents();
    }
    if (m_rbJava->isChecked() && m_rbJava->isEnabled())
        return m_xsEnviaDIOPSJava->EnviarDIOPS(request);
    return ZQEnviaDiopsAPI::EnviarPelaRotaDireta(request, [] { QCoreApplication::processEvents(); });
}

void TXmlMensalEnviaView::MostrarResposta(const TZQEnviaDIOPSResponse &response)
{
    if (!ZQEnviaDIOPSResposta::Informar(response, m_edtPastaSalvar->text()))
        return;
    std::unique_ptr<QDialog> w = TKVViewRouter::CreateDialog(DiopsViews::TFrmVisualizaRecibo);
    w->setProperty("FileName", response.ArquivoRecibo);
    w->exec();
}
