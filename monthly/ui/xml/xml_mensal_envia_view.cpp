/*
 * Runs the sending of the current monthly period from one dialog. The first display fills in the
 * period, the Java status and the last folder used; OK then hands this window to m_envio, which
 * calls back into it for the request, the password and the signs shown while it generates and
 * transmits. The result goes to GeraEnviaXMLJanelas, which is given MostrarResposta as the way to
 * present a reply. Waiting processes window events, so the disabled Cancel button doubles as the
 * mark of a send under way, and done() obeys it.
 */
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
#include "framework/system/diops_view_names.h"
#include "transmission/java/zq_envia_diops_java.h"
#include "transmission/receipt/zq_envia_diops_resposta.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "transmission/ui/send/janelas_envio.h"
#include "framework/ui/kv_primeira_exibicao.h"

#include <QCoreApplication>
#include <QDir>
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

// Only builds and connects the widgets; the period, the Java check and the folder are filled in by
// FormShow, so constructing the window reads no database.
TXmlMensalEnviaView::TXmlMensalEnviaView(QWidget *parent)
    : TKVfrmDialog(parent), m_controller(std::make_unique<TXmlMensalEnviaController>())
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
    // Without a horizontal layout on the left panel, the button still exists but is not placed in
    // the row.
    if (auto *linha = qobject_cast<QHBoxLayout *>(m_pnLeft->layout())) {
        linha->setContentsMargins(8, 0, 8, 0);
        linha->insertWidget(0, m_btnProxy);
    }

    connect(m_btnPastaSalvar, &QToolButton::clicked, this, [this] { btnPastaSalvarClick(); });
    connect(m_btnProxy, &QPushButton::clicked, this, [this] { btnProxyClick(); });
}

// Defined here, where the controller's type is complete: the header only forward-declares the
// interface that the unique_ptr must delete.
TXmlMensalEnviaView::~TXmlMensalEnviaView() = default;

void TXmlMensalEnviaView::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    KVPrimeiraExibicao::Executar(*this, m_mostrado, [this] { FormShow(); });
}

void TXmlMensalEnviaView::FormShow()
{
    // The direct route is chosen before Java is examined, so a valid choice stands even when the
    // Java button ends up disabled.
    m_rbApiLocal->setChecked(true);
    // mid(6, 6) takes the six characters from zero-based index 6 of the period's id: an id such as
    // abcdef202403 gives 202403, which the value object then masks for display.
    m_edtCompetencia->setText(
        TCompetenciaMensalVO(TCompetenciaMensalDAO::CompetenciaAtual().mid(6, 6)).GetMaskedValue());
    VerificarJava();
    m_edtPastaSalvar->setText(TOpcaoMensalDAO().GetUltimaPasta());
    m_edtPastaSalvar->setFocus();
}

void TXmlMensalEnviaView::VerificarJava()
{
    // The call receives m_javaUtilizavel along with the Java found, and the lines below read that
    // flag, so it has to come first.
    m_lblJavaVersao->setText(XmlMensalEnvio::DescricaoJava(m_envio.Java(), m_javaUtilizavel));
    if (!m_javaUtilizavel)
        m_lblJavaVersao->setStyleSheet(u"color: red;"_s);
    m_rbJava->setEnabled(m_javaUtilizavel);
}

void TXmlMensalEnviaView::btnPastaSalvarClick()
{
    // A cancelled dialog returns an empty string and leaves the field as it was. Qt returns
    // forward slashes, so on Windows C:/DIOPS/Recibos is shown as C:\DIOPS\Recibos.
    const QString pasta = QFileDialog::getExistingDirectory(
        this, u"Pasta dos arquivos XML e Recibos"_s, m_edtPastaSalvar->text());
    if (!pasta.isEmpty())
        m_edtPastaSalvar->setText(QDir::toNativeSeparators(pasta));
}

void TXmlMensalEnviaView::btnProxyClick()
{
    // An exception must not escape into Qt's event loop, so a dialog that fails to open ends as a
    // message.
    try {
        m_controller->MostrarProxyView();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

// Escape, the close box, accept and reject all end here. Ignoring the call keeps the window alive
// while m_envio still calls back into it.
void TXmlMensalEnviaView::done(int result)
{
    // Closing waits for a send under way (the waiting loop processes window events).
    if (!m_btnCancel->isEnabled())
        return;
    TKVfrmDialog::done(result);
}

void TXmlMensalEnviaView::btnOKClick()
{
    // Declared outside the try, so it is still in place while a handler shows its error message.
    const TBotoesOcupadosEnvio clique{m_btnOK, m_btnCancel, m_btnProxy};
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
    // Cleared first, so a send that throws does not leave the previous send's path in
    // ArquivoXML().
    m_arquivoXML.clear();
    TEtapasXMLMensal xml(TCompetenciaMensalDAO::CompetenciaAtual());
    // TZQJanelaEnvio is a private base, so the window can be passed as one only from inside the
    // class.
    const TZQResultadoEnvio resultado = m_envio.Enviar(xml, *this);
    m_arquivoXML = resultado.ArquivoXML;
    GeraEnviaXMLJanelas::MostrarResultado(resultado, [this](const TZQEnviaDIOPSResponse &r) { MostrarResposta(r); });
}

// Returns nullopt when the folder is refused, after showing why and putting the focus back on the
// field. The path is trimmed once, and the same trimmed value is checked, remembered and sent.
std::optional<TZQPedidoEnvio> TXmlMensalEnviaView::Pedido()
{
    const QString pasta = KVString::Trim(m_edtPastaSalvar->text());
    const QString recusa = XmlMensalEnvio::ValidarPasta(pasta);
    if (!recusa.isEmpty()) {
        KVWindows::MessageBox(recusa, u"Atenção"_s, KVMsg::IconWarning);
        m_edtPastaSalvar->setFocus();
        return std::nullopt;
    }
    // Written only after the check, so a refused folder is not offered at the next opening.
    TOpcaoMensalDAO opcao;
    opcao.InsertDefault();
    opcao.SetUltimaPasta(pasta);

    TZQPedidoEnvio pedido;
    pedido.TipoXML = XMLMensal;
    // A disabled radio button can still be checked, so Java needs both conditions; every other
    // combination goes by the direct route.
    pedido.Rota = m_rbJava->isChecked() && m_rbJava->isEnabled() ? TZQRotaEnvio::Java : TZQRotaEnvio::Direta;
    pedido.PastaRecibo = pasta;
    pedido.ManterArquivoXML = ZQTransmissaoSettings::ManterArquivoXMLAtivo();
    return pedido;
}

std::optional<QString> TXmlMensalEnviaView::PedirSenha() { return GeraEnviaXMLJanelas::PedirSenha(this); }

std::unique_ptr<IObserver> TXmlMensalEnviaView::Gerando()
{
    return GeraEnviaXMLJanelas::ProgressoDaGeracao(this, u"Gerando arquivo XML Mensal"_s);
}

std::unique_ptr<QObject> TXmlMensalEnviaView::Enviando(TZQRotaEnvio)
{
    // Events are processed once so that the busy window can be painted before the send carries on.
    // The caller owns the returned object, and destroying it removes the window.
    std::unique_ptr<QWidget> ocupado = GeraEnviaXMLJanelas::OcupadoDoEnvio();
    if (ocupado)
        QCoreApplication::processEvents();
    return ocupado;
}

// Lets the window repaint during the wait. User input gets in as well, which is why the buttons
// are held and done() checks Cancel.
void TXmlMensalEnviaView::Aguardar() { QCoreApplication::processEvents(); }

void TXmlMensalEnviaView::MostrarResposta(const TZQEnviaDIOPSResponse &response)
{
    // The receipt viewer opens only when Informar returns true.
    if (!ZQEnviaDIOPSResposta::Informar(response, m_edtPastaSalvar->text()))
        return;
    std::unique_ptr<QDialog> w = TKVViewRouter::CreateDialog(DiopsViews::TFrmVisualizaRecibo);
    // setParent with a parent alone would clear the window flags and embed the dialog in this
    // window, so they are passed again with Qt::Dialog. The unique_ptr destroys the dialog at the
    // end of this method, ahead of its parent, so it is not deleted twice.
    w->setParent(this, w->windowFlags() | Qt::Dialog);
    // Set before exec(), so the viewer already has the receipt's path when it is shown.
    w->setProperty("FileName", response.ArquivoRecibo);
    w->exec();
}
