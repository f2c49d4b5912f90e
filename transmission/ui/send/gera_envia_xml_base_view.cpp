/*
 * Carries one filing from the OK click to the reply on screen, for windows that differ only in the
 * filing. The first show fills the route and folder choices; btnOKClick locks the buttons, reads
 * the quarter and operator, and calls the derived Enviar, which ends in Transmitir. There the
 * window passes itself to m_envio, which asks it for the request, the password, the busy signs and
 * the verdict on findings. The checks leave their results in members such as m_pastaRecibo, so
 * they have to run before the request is built.
 */
#include "transmission/ui/send/gera_envia_xml_base_view.h"

#include "entities/registration/opcao_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "transmission/java/zq_envia_diops_java.h"
#include "transmission/receipt/zq_envia_diops_resposta.h"
#include "framework/ui/kv_primeira_exibicao.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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

using GeraEnviaXMLJanelas::JanelaDoEnvio;

QString VarAppEnvio(QLatin1StringView nome) { return TKVApplication::GetInstance()->GetVar(nome).toString(); }

} // namespace

// The panels and the proxy controls are created here but put in no layout; the derived constructor
// places them through MontarJanela, AdicionarProxy and the two panel getters.
TGeraEnviaXMLBaseView::TGeraEnviaXMLBaseView(const QString &textoJavaAusente, QWidget *parent)
    : TKVfrmDialogWH(parent), m_textoJavaAusente(textoJavaAusente)
{
    SetImageHeader(u"KV_EXPORTXMLFILE32"_s);

    m_btnProxy = new QPushButton(u"&Proxy..."_s, ClientArea());
    m_btnProxy->setObjectName(u"btnProxy"_s);
    m_lblAtivo = new QLabel(u"Ativo"_s, ClientArea());
    m_lblAtivo->setObjectName(u"lblAtivo"_s);
    m_lblAtivo->setStyleSheet(u"color: green; font-weight: bold;"_s);
    m_lblAtivo->setVisible(false);

    m_pnlEnviarUtilizando = new QGroupBox(u" Enviar utilizando "_s, ClientArea());
    m_pnlEnviarUtilizando->setObjectName(u"pnlEnviarUtilizando"_s);
    auto *envio = new QVBoxLayout(m_pnlEnviarUtilizando);
    m_rbJAVA = new QRadioButton(u"JAVA local"_s, m_pnlEnviarUtilizando);
    m_rbJAVA->setObjectName(u"rbJAVA"_s);
    m_lblJavaInstalado = new QLabel(u"?"_s, m_pnlEnviarUtilizando);
    m_lblJavaInstalado->setObjectName(u"lblJavaInstalado"_s);
    m_lblJavaInstalado->setStyleSheet(u"font-weight: bold;"_s);
    m_lblJavaInstalado->setWordWrap(true);
    m_rbAPILocal = new QRadioButton(u"KELVORA API Local (Não precisa de JAVA)"_s, m_pnlEnviarUtilizando);
    m_rbAPILocal->setObjectName(u"rbAPILocal"_s);
    m_rbAPIRemota = new QRadioButton(u"KELVORA API Remota (Não precisa de JAVA, Utiliza os Servidores da KELVORA)"_s,
                                     m_pnlEnviarUtilizando);
    m_rbAPIRemota->setObjectName(u"rbAPIRemota"_s);
    m_lblConfigFirewall = new QLabel(u"<a href=\"#\">Configurações de Firewall</a>"_s, m_pnlEnviarUtilizando);
    m_lblConfigFirewall->setObjectName(u"lblConfigFirewall"_s);
    envio->addWidget(m_rbJAVA);
    envio->addWidget(m_lblJavaInstalado);
    envio->addWidget(m_rbAPILocal);
    envio->addWidget(m_rbAPIRemota);
    envio->addWidget(m_lblConfigFirewall);

    m_pnlPastaRecibo = new QGroupBox(u" Pasta para salvar o Recibo "_s, ClientArea());
    m_pnlPastaRecibo->setObjectName(u"pnlPastaRecibo"_s);
    auto *pasta = new QHBoxLayout(m_pnlPastaRecibo);
    m_dbePastaRecibo = new QLineEdit(m_pnlPastaRecibo);
    m_dbePastaRecibo->setObjectName(u"dbePastaRecibo"_s);
    m_btnPastaRecibo = new QToolButton(m_pnlPastaRecibo);
    m_btnPastaRecibo->setObjectName(u"btnPastaRecibo"_s);
    m_btnPastaRecibo->setText(u"..."_s);
    pasta->addWidget(m_dbePastaRecibo, 1);
    pasta->addWidget(m_btnPastaRecibo);

    connect(m_btnProxy, &QPushButton::clicked, this, [this] { btnProxyClick(); });
    connect(m_lblConfigFirewall, &QLabel::linkActivated, this, [this] { lblConfigFirewallClick(); });
    connect(m_btnPastaRecibo, &QToolButton::clicked, this, [this] { edtNomePastaPropertiesButtonClick(); });
}

QVBoxLayout *TGeraEnviaXMLBaseView::MontarJanela(const QString &tipo, QSize tamanho)
{
    // Kept for the progress text of Gerando, which would otherwise not say which filing is being
    // generated.
    m_tipo = tipo;
    setWindowTitle(u"Gerar e Enviar Arquivo XML "_s + tipo);
    SetTextHeader(u"Esta rotina irá Gerar e enviar o arquivo XML "_s + tipo +
                  u" do DIOPS. <br><br>Você deverá ter a senha junto a ANS para o envio.<br><br>"_s);
    resize(tamanho);
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(10, 8, 10, 8);
    return area;
}

void TGeraEnviaXMLBaseView::AdicionarProxy(QBoxLayout *linha) const
{
    linha->addWidget(m_lblAtivo);
    linha->addWidget(m_btnProxy);
}

QWidget *TGeraEnviaXMLBaseView::PainelRotas() const { return m_pnlEnviarUtilizando; }

QWidget *TGeraEnviaXMLBaseView::PainelPastaRecibo() const { return m_pnlPastaRecibo; }

TGeraEnviaXMLBaseView::~TGeraEnviaXMLBaseView() = default;

void TGeraEnviaXMLBaseView::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    KVPrimeiraExibicao::Executar(*this, m_mostrado, [this] { FormShow(); });
}

// The order matters: VerificarJava sets m_javaOK before it is used, and the direct route is
// checked first as the fallback. The radio buttons share a parent and so exclude each other, which
// lets a later check on Java replace it. With Java usable and JavaPorPadrao true the Java route
// ends up checked; with Java unusable it is disabled and the direct route stays. FormShowProprio
// runs last and can override any of this.
void TGeraEnviaXMLBaseView::FormShow()
{
    AtualizarProxyAtivo();
    m_manterArquivoXML = false;
    m_dbePastaRecibo->setText(TOpcaoDAL().PastaRecibo());
    VerificarJava();
    m_rbAPILocal->setEnabled(true);
    m_rbAPILocal->setChecked(true);
    // The relay through the maker's server is shown but never offered.
    m_rbAPIRemota->setEnabled(false);
    m_rbJAVA->setEnabled(m_javaOK);
    if (m_javaOK && JavaPorPadrao())
        m_rbJAVA->setChecked(true);
    FormShowProprio();
}

void TGeraEnviaXMLBaseView::VerificarJava()
{
    QString motivo;
    m_javaOK = m_envio.Java().Disponivel(&motivo);
    const TZQJVMRegistry &jvm = m_envio.Java().JVM();
    if (m_javaOK) {
        m_lblJavaInstalado->setText(jvm.Descricao());
        return;
    }
    // The missing library is tested first, or an absent runtime would be reported as an
    // incompatible one with an empty version. A library found with version 1.7 and not supported
    // shows "[Versão: 1.7 instalada, não é compatível]"; other failures show the reason given by
    // Disponivel.
    if (jvm.DLL().isEmpty())
        m_lblJavaInstalado->setText(m_textoJavaAusente);
    else if (!jvm.VersaoSuportada())
        m_lblJavaInstalado->setText(u"[Versão: "_s + jvm.Version() + u" instalada, não é compatível]"_s);
    else
        m_lblJavaInstalado->setText(u"["_s + motivo + u"]"_s);
    // A new style sheet replaces the whole earlier one, so the bold weight is repeated beside the
    // red.
    m_lblJavaInstalado->setStyleSheet(u"font-weight: bold; color: red;"_s);
}

void TGeraEnviaXMLBaseView::AtualizarProxyAtivo() { m_lblAtivo->setVisible(TOpcaoDAL().UtilizaProxy()); }

void TGeraEnviaXMLBaseView::btnProxyClick()
{
    // Runs from a button's signal, and Qt does not support exceptions leaving a slot, so they end
    // here in the error window. The mark is read again only after mrOk; a cancelled or absent
    // dialog leaves it alone.
    try {
        std::unique_ptr<QDialog> proxy = JanelaDoEnvio(DiopsViews::TFrmProxy, u"Proxy"_s, false, this);
        if (proxy && proxy->exec() == KVModalResult::mrOk)
            AtualizarProxyAtivo();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

void TGeraEnviaXMLBaseView::lblConfigFirewallClick()
{
    GeraEnviaXMLJanelas::MostrarJanelaInformativa(DiopsViews::TFrmInformacaoEnvioXML, u"Configurações de Firewall"_s);
}

void TGeraEnviaXMLBaseView::edtNomePastaPropertiesButtonClick()
{
    const QString pasta = QFileDialog::getExistingDirectory(
        this, u"Pasta dos arquivos XML e Recibos"_s, m_dbePastaRecibo->text());
    // A cancelled folder dialog returns an empty string, and the folder already in the field is
    // kept. The choice goes to the options only when the window closes.
    if (!pasta.isEmpty())
        m_dbePastaRecibo->setText(QDir::toNativeSeparators(pasta));
}

// OK, Cancel and the window's close button all end here in a QDialog. The Cancel button doubles as
// the busy flag: btnOKClick disables it for the whole send, and returning without the base call
// keeps the window open.
void TGeraEnviaXMLBaseView::done(int result)
{
    // Closing waits for a send under way (the busy loop processes window events).
    if (!m_btnCancel->isEnabled())
        return;
    // The program may be closing its database on the way out (the window closes with it).
    const TKVConnection *conexao = TKVDBConnection::GetInstance()->GetConnection(u"default"_s);
    // The folder is saved as typed, unchecked, whatever the result, so Cancel remembers it too. A
    // save that fails with EKVError is shown and the window still closes.
    try {
        if (conexao && conexao->Connected())
            TOpcaoDAL().SalvarPastaRecibo(m_dbePastaRecibo->text());
    } catch (const EKVError &e) {
        KVUserInterface::Current().ShowGlobalError(e.message());
    }
    TKVfrmDialogWH::done(result);
}

void TGeraEnviaXMLBaseView::btnOKClick()
{
    // Declared outside the try so that the buttons stay disabled while an error window is open,
    // and come back on every way out of the method.
    const TBotoesOcupadosEnvio ocupados{m_btnOK, m_btnCancel};
    try {
        // Read at each click, so the filing follows the values current at that moment. The file
        // name is cleared so that a send that fails early does not leave the previous one's path
        // in ArquivoXML().
        m_trimestre = VarAppEnvio(KVAppVars::IdTrimestre);
        m_id_Operadora = VarAppEnvio(KVAppVars::IdOperadora);
        m_arquivoXML.clear();
        Enviar();
    } catch (const EKVError &e) {
        KVUserInterface::Current().ShowGlobalError(e.message());
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

bool TGeraEnviaXMLBaseView::ValidarRota()
{
    if (!m_rbJAVA->isChecked() && !m_rbAPILocal->isChecked() && !m_rbAPIRemota->isChecked()) {
        KVWindows::MessageBox(u"Marque uma das formas de envio JAVA API"_s, u"Forma de envio"_s, KVMsg::OK);
        return false;
    }
    // The relay is never offered: a check left on it goes to the direct route.
    if (m_rbAPIRemota->isChecked())
        m_rbAPILocal->setChecked(true);
    return true;
}

// Works on a copy in m_pastaRecibo and leaves the field as typed: "/home/recibos/ " becomes
// "/home/recibos". The size test keeps a lone "/" from being cut down to an empty path.
bool TGeraEnviaXMLBaseView::ValidarPasta()
{
    m_pastaRecibo = KVString::Trim(m_dbePastaRecibo->text());
    if (m_pastaRecibo.size() > 1 && (m_pastaRecibo.endsWith(u'/') || m_pastaRecibo.endsWith(u'\\')))
        m_pastaRecibo.chop(1);
    if (m_pastaRecibo.isEmpty()) {
        KVWindows::MessageBox(
            u"A Pasta para salvar o recibo não foi informada."_s, u"Pasta Recibo"_s, KVMsg::IconWarning);
        m_dbePastaRecibo->setFocus();
        return false;
    }
    // isDir is false for a path that does not exist and also for one that names an ordinary file.
    if (!QFileInfo(m_pastaRecibo).isDir()) {
        KVWindows::MessageBox(
            u"A Pasta informada \"%1\" não existe !"_s.arg(m_pastaRecibo), u"Pasta não existe"_s, KVMsg::IconWarning);
        m_dbePastaRecibo->setFocus();
        return false;
    }
    return true;
}

void TGeraEnviaXMLBaseView::Transmitir()
{
    // The steps are held here because Enviar takes them by reference; they have to live until the
    // send returns.
    const std::unique_ptr<TZQEtapasXML> xml = EtapasXML();
    const TZQResultadoEnvio resultado = m_envio.Enviar(*xml, *this);
    // Stored before the outcome is shown, so the path is already in place while the reply's
    // windows are open.
    m_arquivoXML = resultado.ArquivoXML;
    GeraEnviaXMLJanelas::MostrarResultado(resultado, [this](const TZQEnviaDIOPSResponse &r) { MostrarResposta(r); });
}

std::optional<TZQPedidoEnvio> TGeraEnviaXMLBaseView::Pedido()
{
    // The checks come first because they fill m_pastaRecibo and move a check on the remote route
    // to the direct one. That is why the two-way choice of Rota below is enough. An empty result
    // means the user has already been told.
    if (!CamposValidos())
        return std::nullopt;
    TZQPedidoEnvio pedido;
    pedido.TipoXML = m_tipoXML;
    pedido.Rota = m_rbJAVA->isChecked() ? TZQRotaEnvio::Java : TZQRotaEnvio::Direta;
    pedido.PastaRecibo = m_pastaRecibo;
    pedido.ManterArquivoXML = m_manterArquivoXML;
    return pedido;
}

bool TGeraEnviaXMLBaseView::MostrarAchadosNaJanela(QLatin1StringView janela,
                                                   const QString &tituloJanela,
                                                   std::optional<TAchadosValidacao> achados)
{
    // Passing true marks a step of the send, so the warning for an absent window also says that
    // the file was not sent. The false returned then stands for a user who did not continue.
    std::unique_ptr<QDialog> valida = JanelaDoEnvio(janela, tituloJanela, true, this);
    if (!valida)
        return false;
    // The window is known only by name, so whether it also implements the findings interface can
    // be told only at run time.
    auto *lista = dynamic_cast<IAchadosValidacao *>(valida.get());
    // A window that cannot show the send's findings would let the send go on unseen.
    if (!lista)
        throw EKVError(u"A janela \""_s + tituloJanela +
                       u"\" desta versão do programa não mostra os achados do envio."_s);
    return lista->MostrarAchados(std::move(achados));
}

std::optional<QString> TGeraEnviaXMLBaseView::PedirSenha() { return GeraEnviaXMLJanelas::PedirSenha(this); }

// The caller owns the progress window through the returned pointer, and it disappears when that
// pointer is released. For the financial filing the text reads "Gerando arquivo XML Financeiro".
std::unique_ptr<IObserver> TGeraEnviaXMLBaseView::Gerando()
{
    return GeraEnviaXMLJanelas::ProgressoDaGeracao(this, u"Gerando arquivo XML "_s + m_tipo);
}

std::unique_ptr<QObject> TGeraEnviaXMLBaseView::Enviando(TZQRotaEnvio rota)
{
    // Null is a valid answer and means no busy window. OcupadoDoEnvio can return it for the direct
    // route too, so the caller has to accept it on either route.
    if (rota == TZQRotaEnvio::Java)
        return nullptr;
    return GeraEnviaXMLJanelas::OcupadoDoEnvio();
}

// Keeps the windows painted and animated during a wait. User input is handled as well, which is
// why btnOKClick disables OK and Cancel first.
void TGeraEnviaXMLBaseView::Aguardar() { QCoreApplication::processEvents(); }

void TGeraEnviaXMLBaseView::MostrarResposta(const TZQEnviaDIOPSResponse &response)
{
    // The folder is taken from the field, not from m_pastaRecibo, so this works without a folder
    // check before it. False means there is no receipt to open.
    if (!ZQEnviaDIOPSResposta::Informar(response, m_dbePastaRecibo->text()))
        return;
    if (auto w = JanelaDoEnvio(DiopsViews::TFrmVisualizaRecibo, u"Visualizar Recibo de Entrega"_s, false, this)) {
        // The class is not known here, only its registered name, so the path goes in through the
        // Qt property; the text must match the declared property name exactly. It is set before
        // exec because the receipt is read when the window is shown.
        w->setProperty("FileName", response.ArquivoRecibo);
        w->exec();
    }
}
