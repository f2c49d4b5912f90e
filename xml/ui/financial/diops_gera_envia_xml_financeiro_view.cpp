#include "xml/ui/financial/diops_gera_envia_xml_financeiro_view.h"

#include "entities/registration/opcao_entity.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_reference_folder.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_view_router.h"
#include "periods/balance/foltra_ui.h"
#include "shell/core/diops_validacao_view.h"
#include "shell/core/diops_view_names.h"
#include "transmission/direct/zq_envia_diops_api.h"
#include "transmission/java/zq_envia_diops_java.h"
#include "transmission/proxy/zq_proxy_opcao.h"
#include "transmission/receipt/zq_envia_diops_resposta.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "xml/financial/gera_xml_financeiro_factory.h"
#include "xml/schema/kv_xml_valid.h"
#include "xml/writer/u_util_xml.h"
#include "xml/ui/xml_primeira_exibicao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// The XSD of a kind when the text declares none.
QString SchemaDoTipoXML(TTipoXML tipo)
{
    switch (tipo) {
    case XMLFinanceiro2016: return u"Diops2016.xsd"_s;
    case XMLFinanceiro2017: return u"Diops2017.xsd"_s;
    case XMLFinanceiro2018: return u"Diops2018.xsd"_s;
    case XMLFinanceiro2019: return u"Diops2019.xsd"_s;
    case XMLFinanceiro2021: return u"Diops2021.xsd"_s;
    case XMLFinanceiro2022: return u"Diops2022.xsd"_s;
    // Every quarter from 2023 declares the 2024 schema.
    case XMLFinanceiro2023:
    case XMLFinanceiro2024: return u"Diops2024.xsd"_s;
    default: return QString();
    }
}

// A window of a later library by its registered name, or null after telling the
// user that it is missing from this version (and, for a step of the send, that
// nothing was sent).
std::unique_ptr<QDialog> JanelaDoEnvio(const QString &nome, const QString &titulo, bool passoDoEnvio = true)
{
    if (KVViewRegistry::IsRegistered(nome))
        return TKVViewRouter::CreateDialog(nome);
    QString texto = u"A janela \"%1\" não está disponível nesta versão do programa."_s.arg(titulo);
    if (passoDoEnvio)
        texto += u"\r\n\r\nO arquivo XML não foi enviado."_s;
    KVWindows::MessageBox(texto, u"Atenção"_s, KVMsg::IconWarning);
    return nullptr;
}

// An information window of the send, shown modally; what fails in it is shown.
void MostrarJanelaInformativa(const QString &nome, const QString &titulo)
{
    try {
        if (auto w = JanelaDoEnvio(nome, titulo, false))
            w->exec();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

// Overwrites the password when the click ends.
class TEsqueceSenhaEnvio {
public:
    explicit TEsqueceSenhaEnvio(QString &senha) : m_senha(senha) {}
    ~TEsqueceSenhaEnvio()
    {
        m_senha.fill(u' ');
        m_senha.clear();
    }
    TEsqueceSenhaEnvio(const TEsqueceSenhaEnvio &) = delete;
    TEsqueceSenhaEnvio &operator=(const TEsqueceSenhaEnvio &) = delete;

private:
    QString &m_senha;
};

class TBotoesOcupadosEnvio {
public:
    explicit TBotoesOcupadosEnvio(std::initializer_list<QWidget *> widgets) : m_widgets(widgets)
    {
        for (QWidget *w : m_widgets)
            w->setEnabled(false);
    }
    ~TBotoesOcupadosEnvio()
    {
        for (QWidget *w : m_widgets)
            w->setEnabled(true);
    }
    TBotoesOcupadosEnvio(const TBotoesOcupadosEnvio &) = delete;
    TBotoesOcupadosEnvio &operator=(const TBotoesOcupadosEnvio &) = delete;

private:
    std::vector<QWidget *> m_widgets;
};

QString VarAppEnvio(QLatin1StringView nome)
{
    return TKVApplication::GetInstance()->GetVar(nome).toString();
}

} // namespace

TGeraEnviaXMLFinanceiroView::TGeraEnviaXMLFinanceiroView(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TGeraEnviaXMLFinanceiroView"_s);
    setWindowTitle(u"Gerar e Enviar Arquivo XML Financeiro"_s);
    SetTextHeader(u"Esta rotina irá Gerar e enviar o arquivo XML Financeiro do DIOPS. <br><br>Você deverá ter a senha "
                  u"junto a ANS para o envio.<br><br>"_s);
    SetImageHeader(u"KV_EXPORTXMLFILE32"_s);
    resize(560, 430);

    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(10, 8, 10, 8);

    auto *grpFinanceiro = new QGroupBox(u"XML Financeiro"_s, ClientArea());
    auto *linhaFinanceiro = new QHBoxLayout(grpFinanceiro);
    lblFinanceiro = new QLabel(u"<a href=\"#\">Quais relatórios devo entregar antes do envio ?</a>"_s, grpFinanceiro);
    lblFinanceiro->setObjectName(u"lblFinanceiro"_s);
    linhaFinanceiro->addWidget(lblFinanceiro, 1);
    lblAtivo = new QLabel(u"Ativo"_s, grpFinanceiro);
    lblAtivo->setObjectName(u"lblAtivo"_s);
    lblAtivo->setStyleSheet(u"color: green; font-weight: bold;"_s);
    lblAtivo->setVisible(false);
    linhaFinanceiro->addWidget(lblAtivo);
    btnProxy = new QPushButton(u"&Proxy..."_s, grpFinanceiro);
    btnProxy->setObjectName(u"btnProxy"_s);
    linhaFinanceiro->addWidget(btnProxy);
    area->addWidget(grpFinanceiro);

    auto *grpEnvio = new QGroupBox(u" Enviar utilizando "_s, ClientArea());
    auto *envio = new QVBoxLayout(grpEnvio);
    rbJAVA = new QRadioButton(u"JAVA local"_s, grpEnvio);
    rbJAVA->setObjectName(u"rbJAVA"_s);
    lblJavaInstalado = new QLabel(u"?"_s, grpEnvio);
    lblJavaInstalado->setObjectName(u"lblJavaInstalado"_s);
    lblJavaInstalado->setStyleSheet(u"font-weight: bold;"_s);
    lblJavaInstalado->setWordWrap(true);
    rbAPILocal = new QRadioButton(u"KELVORA API Local (Não precisa de JAVA)"_s, grpEnvio);
    rbAPILocal->setObjectName(u"rbAPILocal"_s);
    rbAPIRemota = new QRadioButton(u"KELVORA API Remota (Não precisa de JAVA, Utiliza os Servidores da KELVORA)"_s, grpEnvio);
    rbAPIRemota->setObjectName(u"rbAPIRemota"_s);
    lblConfigFirewall = new QLabel(u"<a href=\"#\">Configurações de Firewall</a>"_s, grpEnvio);
    lblConfigFirewall->setObjectName(u"lblConfigFirewall"_s);
    envio->addWidget(rbJAVA);
    envio->addWidget(lblJavaInstalado);
    envio->addWidget(rbAPILocal);
    envio->addWidget(rbAPIRemota);
    envio->addWidget(lblConfigFirewall);
    area->addWidget(grpEnvio);

    auto *grpPasta = new QGroupBox(u" Pasta para salvar o Recibo "_s, ClientArea());
    auto *pasta = new QHBoxLayout(grpPasta);
    dbePastaRecibo = new QLineEdit(grpPasta);
    dbePastaRecibo->setObjectName(u"dbePastaRecibo"_s);
    btnPastaRecibo = new QToolButton(grpPasta);
    btnPastaRecibo->setObjectName(u"btnPastaRecibo"_s);
    btnPastaRecibo->setText(u"..."_s);
    pasta->addWidget(dbePastaRecibo, 1);
    pasta->addWidget(btnPastaRecibo);
    area->addWidget(grpPasta);
    area->addStretch(1);

    FZQEnviaDIOPSJava = std::make_unique<TZQEnviaDIOPSJava>();

    connect(btnProxy, &QPushButton::clicked, this, [this] { btnProxyClick(); });
    connect(lblFinanceiro, &QLabel::linkActivated, this, [this] { lblFinanceiroClick(); });
    connect(lblConfigFirewall, &QLabel::linkActivated, this, [this] { lblConfigFirewallClick(); });
    connect(btnPastaRecibo, &QToolButton::clicked, this, [this] { edtNomePastaPropertiesButtonClick(); });
}

TGeraEnviaXMLFinanceiroView::~TGeraEnviaXMLFinanceiroView()
{
    FSenhaANS.fill(u' ');
}

void TGeraEnviaXMLFinanceiroView::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    XmlPrimeiraExibicao::Executar(*this, FMostrado, [this] { FormShow(); });
}

void TGeraEnviaXMLFinanceiroView::FormShow()
{
    AtualizarProxyAtivo();
    FManterArquivoXML = false;
    TKVQueryPtr q = KVData::CreateQuery(u"select pasta_xml_recibo from opcao"_s, true, u"ler a pasta dos recibos"_s);
    if (!q->Eof())
        dbePastaRecibo->setText(q->FieldValue(0).toString());
    VerificarJava();
    rbAPILocal->setEnabled(true);
    rbAPILocal->setChecked(true);
    // The relay through the maker's server is shown but never offered.
    rbAPIRemota->setEnabled(false);
    rbJAVA->setEnabled(FJavaOK);
    if (FJavaOK)
        rbJAVA->setChecked(true);
}

void TGeraEnviaXMLFinanceiroView::VerificarJava()
{
    QString motivo;
    FJavaOK = FZQEnviaDIOPSJava->Disponivel(&motivo);
    const TZQJVMRegistry &jvm = FZQEnviaDIOPSJava->JVM();
    if (FJavaOK) {
        lblJavaInstalado->setText(jvm.Descricao());
        return;
    }
    if (jvm.DLL().isEmpty())
        lblJavaInstalado->setText(u"[Não instalada, necessária versão 1.8 ou superior do JAVA]"_s);
    else if (!jvm.VersaoSuportada())
        lblJavaInstalado->setText(u"[Versão: "_s + jvm.Version() + u" instalada, não é compatível]"_s);
    else
        lblJavaInstalado->setText(u"["_s + motivo + u"]"_s);
    lblJavaInstalado->setStyleSheet(u"font-weight: bold; color: red;"_s);
}

void TGeraEnviaXMLFinanceiroView::AtualizarProxyAtivo()
{
    lblAtivo->setVisible(TOpcaoDAL().UtilizaProxy());
}

void TGeraEnviaXMLFinanceiroView::btnProxyClick()
{
    try {
        std::unique_ptr<QDialog> proxy = JanelaDoEnvio(DiopsViews::TFrmProxy, u"Proxy"_s, false);
        if (proxy && proxy->exec() == KVModalResult::mrOk)
            AtualizarProxyAtivo();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

void TGeraEnviaXMLFinanceiroView::lblFinanceiroClick()
{
    MostrarJanelaInformativa(DiopsViews::TFrmEnvioRelObrigatorio, u"Quais relatórios devo entregar antes do envio ?"_s);
}

void TGeraEnviaXMLFinanceiroView::lblConfigFirewallClick()
{
    MostrarJanelaInformativa(DiopsViews::TFrmInformacaoEnvioXML, u"Configurações de Firewall"_s);
}

void TGeraEnviaXMLFinanceiroView::edtNomePastaPropertiesButtonClick()
{
    const QString pasta = QFileDialog::getExistingDirectory(this, u"Pasta dos arquivos XML e Recibos"_s,
                                                            dbePastaRecibo->text());
    if (!pasta.isEmpty())
        dbePastaRecibo->setText(QDir::toNativeSeparators(pasta));
}

void TGeraEnviaXMLFinanceiroView::done(int result)
{
    // Closing waits for a send under way (the busy loop processes window events).
    if (!btnCancel->isEnabled())
        return;
    // The program may be closing its database on the way out (the window closes with it).
    const TKVConnection *conexao = TKVDBConnection::GetInstance()->GetConnection(u"default"_s);
    try {
        if (conexao && conexao->Connected())
            TOpcaoDAL().SalvarPastaRecibo(dbePastaRecibo->text());
    } catch (const EKVError &e) {
        KVUserInterface::Current().ShowGlobalError(e.message());
    }
    TKVfrmDialogWH::done(result);
}

void TGeraEnviaXMLFinanceiroView::btnOKClick()
{
    const TBotoesOcupadosEnvio ocupados{btnOK, btnCancel};
    const TEsqueceSenhaEnvio esquece(FSenhaANS);
    try {
        Enviar();
    } catch (const EKVError &e) {
        KVUserInterface::Current().ShowGlobalError(e.message());
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

void TGeraEnviaXMLFinanceiroView::Enviar()
{
    FTrimestre = VarAppEnvio(KVAppVars::IdTrimestre);
    FID_Operadora = VarAppEnvio(KVAppVars::IdOperadora);
    if (TOperadoraDAL().GetXMLFinanceiroBloqueado(FID_Operadora, FTrimestre)) {
        KVWindows::MessageBox(u"O financeiro está bloqueado para o trimestre "_s +
                                  KVString::FormatMask(FTrimestre, TFormatMask::fmTrimestre) +
                                  u". Acesse a opção 'Operadora e Competência/Editar' para liberar o envio."_s,
                              u"Envio Finaceiro Bloqueado"_s, KVMsg::IconWarning);
        return;
    }
    FManterArquivoXML = ZQTransmissaoSettings::ManterArquivoXMLAtivo();
    FConteudoXML.clear();
    FArquivoXML.clear();
    FTipoXML = ZQEnviaDIOPSTypes::TipoXMLFinanceiro(FTrimestre);
    if (!ValidarCampos())
        return;

    if (FTipoXML == XMLFinanceiro2017)
        TFOLTRAUI::ExcluirContaSemMovimento(FID_Operadora, FTrimestre, true);
    if (!Validar() || !PedirSenha())
        return;

    // Whatever happens from here on, the file does not outlive the click unless kept.
    const TZQApagaArquivoXMLEnvio apaga(FArquivoXML, FManterArquivoXML);
    if (!Gerar() || !ValidarEstrutura())
        return;

    TZQEnviaDIOPSRequest request;
    PreencherRequest(request);
    const TZQEnviaDIOPSResponse response = EnviarPelaRota(request);
    request.SenhaANS.fill(u' ');
    ApagarArquivoXML();
    MostrarResposta(response);
}

bool TGeraEnviaXMLFinanceiroView::ValidarCampos()
{
    FPastaRecibo = KVString::Trim(dbePastaRecibo->text());
    if (!rbJAVA->isChecked() && !rbAPILocal->isChecked() && !rbAPIRemota->isChecked()) {
        KVWindows::MessageBox(u"Marque uma das formas de envio JAVA API"_s, u"Forma de envio"_s, KVMsg::OK);
        return false;
    }
    if (FPastaRecibo.size() > 1 && (FPastaRecibo.endsWith(u'/') || FPastaRecibo.endsWith(u'\\')))
        FPastaRecibo.chop(1);
    if (FPastaRecibo.isEmpty()) {
        KVWindows::MessageBox(u"A Pasta para salvar o recibo não foi informada."_s, u"Pasta Recibo"_s, KVMsg::IconWarning);
        dbePastaRecibo->setFocus();
        return false;
    }
    if (!QFileInfo(FPastaRecibo).isDir()) {
        KVWindows::MessageBox(u"A Pasta informada \"%1\" não existe !"_s.arg(FPastaRecibo), u"Pasta não existe"_s,
                              KVMsg::IconWarning);
        dbePastaRecibo->setFocus();
        return false;
    }
    return true;
}

bool TGeraEnviaXMLFinanceiroView::Validar()
{
    TKVQueryPtr q =
        KVData::CreateQuery(u"select enviar_xml_sem_validar from opcao"_s, true, u"ler a opção de validar o XML"_s);
    if (!q->Eof() && KVString::ToBoolean(KVString::Trim(q->FieldValue(0).toString()))) {
        KVWindows::MessageBox(u"A opção para não validar o XML antes do envio está habilitada.\r\n"
                              u"Se houverem erros, estes serão reportados diretamente pela ANS.\r\n"
                              u"Qualquer divergência entre seu entendimento e os erros reportados, \r\n"
                              u"deverão ser tratados diretamente com a ANS.\r\n\r\n"
                              u"Para habilitar a opção novamente, acesse Ferramentas/Opções"_s,
                              u"Validação do XML está desabilitada"_s, KVMsg::IconWarning);
        return true;
    }
    std::unique_ptr<QDialog> valida = JanelaDoEnvio(DiopsViews::TValidaFinanceiroView, u"Validar o Financeiro"_s);
    if (!valida)
        return false;
    valida->setProperty(DiopsValidacaoView::FAutomatico, true);
    valida->exec();
    if (!valida->property(DiopsValidacaoView::Concluida).isValid() ||
        !valida->property(DiopsValidacaoView::Erro).isValid()) {
        KVWindows::MessageBox(u"A validação do financeiro não informou o seu resultado.\r\n\r\nO arquivo XML não foi "
                              u"enviado."_s,
                              u"Atenção"_s, KVMsg::IconWarning);
        return false;
    }
    // A run that did not end, or that found errors, has shown what the user must know.
    return DiopsValidacaoView::PodeContinuar(*valida);
}

bool TGeraEnviaXMLFinanceiroView::PedirSenha()
{
    std::unique_ptr<QDialog> senha = JanelaDoEnvio(DiopsViews::TFrmSenhaANS, u"Senha junto a ANS"_s);
    if (!senha || senha->exec() != KVModalResult::mrOk)
        return false;
    QString digitada = senha->property("Senha").toString();
    FSenhaANS = KVString::Trim(digitada);
    digitada.fill(u' ');
    return !FSenhaANS.isEmpty();
}

bool TGeraEnviaXMLFinanceiroView::Gerar()
{
    IGeraXmlFinanceiroPtr writer;
    bool gerado = false;
    {
        TKVFrmProgress progresso(this);
        progresso.setAttribute(Qt::WA_DeleteOnClose, false);
        progresso.SetCaption(u"Gerando arquivo XML Financeiro"_s);
        progresso.CanCancel = false;
        progresso.ShowProgress = false;
        progresso.ShowAnimateImage = true;
        progresso.SetText(u"Gerando arquivo XML Financeiro"_s);
        progresso.setWindowModality(Qt::ApplicationModal);
        progresso.show();
        QCoreApplication::processEvents();
        writer = TGeraXmlFinanceiroFactory::New(FTrimestre, FSenhaANS, FPastaRecibo);
        gerado = writer->GerarXML();
        progresso.hide();
    }
    if (!gerado) {
        KVWindows::MessageBox(writer->GetAlertList().ToStringMessage(), u"Erro ao gerar arquivo XML"_s, KVMsg::IconWarning);
        return false;
    }
    FArquivoXML = writer->ObterNomeArquivoGerado();
    FConteudoXML = writer->GetConteudoStr();
    // The Java client reads the file; the direct route sends the text.
    if (FManterArquivoXML || rbJAVA->isChecked())
        TXMLGenerator::GravarArquivo(FArquivoXML, FConteudoXML);
    return true;
}

QString TGeraEnviaXMLFinanceiroView::SchemaDeclarado(const QString &conteudoXML, QString *ns)
{
    QXmlStreamReader reader(conteudoXML);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (!reader.isStartElement())
        return QString();
    const QString local = reader.attributes()
                              .value(u"http://www.w3.org/2001/XMLSchema-instance"_s, u"schemaLocation"_s)
                              .toString();
    const QStringList partes = local.simplified().split(u' ', Qt::SkipEmptyParts);
    if (partes.size() < 2)
        return QString();
    if (ns)
        *ns = reader.namespaceUri().toString();
    return QFileInfo(QUrl(partes.last()).path()).fileName();
}

bool TGeraEnviaXMLFinanceiroView::ValidarEstrutura()
{
    if (FTrimestre < u"201601"_s || rbJAVA->isChecked())
        return true;
    QString ns;
    QString xsd = SchemaDeclarado(FConteudoXML, &ns);
    if (xsd.isEmpty())
        xsd = SchemaDoTipoXML(FTipoXML);
    const QString arquivo = KVReferenceFolder::FindFile(xsd, KVReferenceFolder::SchemaFolder());
    if (arquivo.isEmpty()) {
        // Without the schema the file goes as with validation switched off; it is never called valid.
        KVWindows::MessageBox(KVReferenceFolder::MissingSchemaMessage(xsd) +
                                  u"\r\n\r\nA validação de estrutura do XML não está disponível: o arquivo será enviado "
                                  u"sem ela e eventuais erros serão reportados diretamente pela ANS."_s,
                              u"Validação de estrutura indisponível"_s, KVMsg::IconWarning);
        return true;
    }
    TKVXMLValid valida;
    if (valida.ValidFromContentXML(FConteudoXML, arquivo, ns, false))
        return true;
    TKVAlertList erros;
    erros.AddError(valida.ObterErro());
    const QString titulo = u"Erro de estrutura do XML"_s;
    KVWindows::AlertBox(erros, titulo, titulo,
                        u"Os Erros abaixo foram gerados a partir da validação de estrutura do XML de acordo com os "
                        u"schemas da ANS"_s);
    return false;
}

void TGeraEnviaXMLFinanceiroView::PreencherRequest(TZQEnviaDIOPSRequest &request) const
{
    TOperadoraDAL operadora;
    request.Trimestre = FTrimestre;
    request.TipoXML = FTipoXML;
    request.ArquivoXML = FArquivoXML;
    request.PastaRecibo = FPastaRecibo;
    request.UsuarioANS = operadora.GetCNPJ().left(8);
    request.SenhaANS = FSenhaANS;
    request.RegistroANS = FID_Operadora;
    request.RazaoSocial = operadora.GetRazaoSocial();
    request.ConteudoXML = FConteudoXML;
    request.Proxy = ZQProxyOpcao::ProxyDoEnvio();
}

TZQEnviaDIOPSResponse TGeraEnviaXMLFinanceiroView::EnviarPelaRota(TZQEnviaDIOPSRequest &request)
{
    FZQEnviaDIOPSJava->ManterArquivoXML = FManterArquivoXML;
    if (rbJAVA->isChecked())
        return FZQEnviaDIOPSJava->EnviarDIOPS(request);
    // The busy window only animates; the send does not depend on it.
    std::unique_ptr<QWidget> ocupado;
    if (KVViewRegistry::IsRegistered(DiopsViews::TFrmCircularProgress)) {
        ocupado.reset(TKVViewRouter::CreateView(DiopsViews::TFrmCircularProgress));
        ocupado->setAttribute(Qt::WA_DeleteOnClose, false);
        ocupado->setWindowTitle(u"Enviando XML..."_s);
        ocupado->show();
    }
    return ZQEnviaDiopsAPI::EnviarPelaRotaDireta(request, [] { QCoreApplication::processEvents(); });
}

void TGeraEnviaXMLFinanceiroView::ApagarArquivoXML()
{
    if (!FManterArquivoXML && !FArquivoXML.isEmpty())
        QFile::remove(FArquivoXML);
}

void TGeraEnviaXMLFinanceiroView::MostrarResposta(const TZQEnviaDIOPSResponse &response)
{
    if (!ZQEnviaDIOPSResposta::Informar(response, dbePastaRecibo->text()))
        return;
    if (auto w = JanelaDoEnvio(DiopsViews::TFrmVisualizaRecibo, u"Visualizar Recibo de Entrega"_s, false)) {
        w->setProperty("FileName", response.ArquivoRecibo);
        w->exec();
    }
}
