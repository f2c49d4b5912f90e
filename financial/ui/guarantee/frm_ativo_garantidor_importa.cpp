/*
 * Leads the user from asset kind to file, preview and import. validateCurrentPage drives the
 * steps: leaving the first page fixes the kind in m_tipoAtivo, leaving the second checks the file
 * and loads the preview, and the third cannot be left while the preview has an error. m_hasError
 * mirrors the preview's own flag and decides whether the next button is on. Concluir then gives
 * the engine the kind, layout and header choice gathered on the way, so it depends on the earlier
 * pages having been passed in order.
 */
#include "financial/ui/guarantee/frm_ativo_garantidor_importa.h"

#include "entities/model/foltra_lib.h"
#include "financial/ui/guarantee/frm_erro_importacao_ativo_garantidor.h"
#include "framework/files/kv_patterns.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_frm_preview.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/zq_frm_layout_importacao.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWizardPage>

using namespace Qt::StringLiterals;

namespace {

// The preview page: "Próximo >" only while the preview found the file fit.
class TPaginaPreviewAtivo : public QWizardPage {
public:
    explicit TPaginaPreviewAtivo(const TfrmAtivoGarantidorImporta *wizard) : m_wizard(wizard) {}
    // QWizard asks this when the page signals a change, so whoever alters m_hasError must call
    // Atualizar afterwards or the button keeps its former state.
    bool isComplete() const override { return !m_wizard->m_hasError; }
    void Atualizar() { Q_EMIT completeChanged(); }

private:
    const TfrmAtivoGarantidorImporta *m_wizard;
};

} // namespace

TfrmAtivoGarantidorImporta::TfrmAtivoGarantidorImporta(QWidget *parent)
    : TZQWizardImportaPrevia(u"Ativo Garantidor - Importação"_s, parent)
{
    setObjectName(u"TfrmAtivoGarantidorImporta"_s);

    auto *inicial = ConfigurarPagina(
        new QWizardPage,
        u"Bem Vindo"_s,
        u"Esta rotina importa os Ativos Garantidores que foi previamente gerado a partir de outro "
        "software."_s,
        u"KV_FILEIMPORT32"_s);
    auto *li = new QVBoxLayout(inicial);
    auto *grupoTipo = new QGroupBox(u" Tipo Ativo "_s, inicial);
    auto *gt = new QVBoxLayout(grupoTipo);
    m_rbImobiliario = KVWidgets::Named(new QRadioButton(u"Ativo Imobiliário"_s, grupoTipo), u"rbImobiliario"_s);
    m_rbInvestimento = KVWidgets::Named(new QRadioButton(u"Ativo Investimento"_s, grupoTipo), u"rbInvestimento"_s);
    // Matches the initial value of m_tipoAtivo.
    m_rbImobiliario->setChecked(true);
    gt->addWidget(m_rbImobiliario);
    gt->addWidget(m_rbInvestimento);
    li->addWidget(grupoTipo);
    li->addStretch(1);
    // By default QWizard goes on to the next higher id, so the order of the Pagina values is the
    // order of the pages.
    setPage(pgInicial, inicial);

    auto *arquivo = ConfigurarPagina(
        new QWizardPage, u"Escolha o Arquivo"_s, u"Escolha o arquivo que deseja importar"_s, u"KV_FILEIMPORT32"_s);
    auto *la = new QVBoxLayout(arquivo);
    auto *grupoFormato = new QGroupBox(u" Formato do Arquivo "_s, arquivo);
    auto *gf = new QVBoxLayout(grupoFormato);
    m_rbCSV = AdicionarFormato(grupoFormato, gf, u"CSV"_s, TTipoArquivo::tpArqCSV);
    m_rbCSV->setObjectName(u"rbCSV"_s);
    m_rbExcel = AdicionarFormato(grupoFormato, gf, u"Excel"_s, TTipoArquivo::tpArqExcel);
    m_rbExcel->setObjectName(u"rbExcel"_s);
    m_rbCSV->setChecked(true);
    la->addWidget(grupoFormato);
    la->addWidget(new QLabel(u"Nome Arquivo:"_s, arquivo));
    la->addLayout(CriarLinhaArquivo(arquivo));
    la->addStretch(1);
    setPage(pgEscolherArquivo, arquivo);
    // Another kind or format asks for another file.
    for (QRadioButton *rb : {m_rbImobiliario, m_rbInvestimento, m_rbCSV, m_rbExcel})
        LimparArquivoAoEscolher(rb);

    auto *preview = new TPaginaPreviewAtivo(this);
    CriarPaginaPreview(preview, pgPreview);
    // Marking the first line as header can change whether the file fits the layout. The flag is
    // copied before Atualizar because the signal makes the wizard read it at once.
    connect(Preview(), &TKVFrmPreview::PrimeiraLinhaCabecalhoClicada, this, [this, preview] {
        m_hasError = Preview()->HasError;
        preview->Atualizar();
    });

    CriarPaginaConcluir(pgConcluir);

    // montarPreview sets the flag before its page is current, so the button is brought up to date
    // on arrival. The cast is static because the page class has no Q_OBJECT for qobject_cast to
    // use.
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (id == pgPreview)
            static_cast<TPaginaPreviewAtivo *>(page(pgPreview))->Atualizar();
    });

    // Concluir copies this into the engine, so a replacement has to be set before the import
    // starts. exec() returns only when the window is closed.
    MostrarErros = [this](const QString &layout, const TKVAlertList &alertas) {
        TFrmErroImportacaoAtivoGarantidor janela(layout, alertas, this);
        janela.exec();
    };
}

TfrmAtivoGarantidorImporta::~TfrmAtivoGarantidorImporta() = default;

// Semicolons part the titles, five for property and thirteen for any other kind, with "Linha"
// first in both. The same text goes to the preview and, through m_layoutImportacao, to the engine,
// so a change here reaches both; the window opened by ExibirLayout takes its text from
// LayoutArquivo instead.
QString TfrmAtivoGarantidorImporta::Layout(TTipoAtivo tipo)
{
    if (tipo == TTipoAtivo::taImobiliario)
        return u"Linha;RGI;Rede Propria;Assistêncial;Valor Contábil"_s;
    return u"Linha;Custodia;Codigo Ativo;Data Emissão;Data Vencimento;Tipo Outros;Tipo do Bem;Preço "
           u"Unitário;Quantidade;"
           "Valor Contábil;Nome Emissor;CNPJ Emissor;Vinculado"_s;
}

TTipoArquivo TfrmAtivoGarantidorImporta::TipoArquivo() const
{
    if (m_rbExcel->isChecked())
        return TTipoArquivo::tpArqExcel;
    if (m_rbCSV->isChecked())
        return TTipoArquivo::tpArqCSV;
    return TTipoArquivo::tpArqDesconhecido;
}

void TfrmAtivoGarantidorImporta::ExibirLayout(TTipoArquivo tipo)
{
    const bool excel = tipo == TTipoArquivo::tpArqExcel;
    // Trimmed so that an address of mere spaces also counts as none and leads to the layout
    // window.
    const QString endereco = TFOLTRALib::GetURL(excel ? 111 : 110).trimmed();
    if (endereco.isEmpty()) {
        const TTipoAtivo tipoAtivo = m_rbImobiliario->isChecked() ? TTipoAtivo::taImobiliario
                                                                  : TTipoAtivo::taInvestimento;
        TZQFrmLayoutImportacao janela(TAtivoGarantidorImporta::LayoutArquivo(tipoAtivo), excel, this);
        MostrarLayout(janela);
        return;
    }
    TKVWeb::OpenURL(endereco);
}

void TfrmAtivoGarantidorImporta::btnProcurarClick()
{
    const QString filtro =
        m_rbExcel->isChecked()
            ? u"Arquivos Excel(*.xls)|*.xls|Arquivos Excel (*.xlsx)|*.xlsx|Todos os arquivos (*.*)|*.*"_s
            : u"Arquivos de texto(*.txt)|*.txt|Arquivos de texto (*.csv)|*.csv|Todos os arquivos (*.*)|*.*"_s;
    const QString atual = NomeArquivo().trimmed();
    // Starts in the folder of the file already named, if that folder still exists, otherwise in
    // the user's documents.
    const QString pasta = !atual.isEmpty() && QFileInfo(atual).absoluteDir().exists()
                              ? QFileInfo(atual).absolutePath()
                              : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString nome = KVWindows::OpenDialog(filtro, QString(), pasta, u"Importação de Ativo Garantidor"_s, atual);
    // An empty answer, or a name that is no existing file, leaves the earlier choice as it was.
    if (!nome.isEmpty() && QFileInfo(nome).isFile())
        SetNomeArquivo(nome);
}

bool TfrmAtivoGarantidorImporta::verificarArquivo()
{
    const QString nome = NomeArquivo().trimmed();
    if (nome.isEmpty()) {
        KVWindows::MessageBox(u"Informe o arquivo que contém os Ativos Garantidores a ser importado"_s,
                              u"Nome do Arquivo"_s,
                              KVMsg::IconWarning);
        return false;
    }
    // Tested again although the file dialog did so, since the file may have gone in the meantime;
    // a folder is refused as well.
    if (!QFileInfo(nome).isFile()) {
        KVWindows::MessageBox(
            u"O arquivo \""_s + nome + u"\" não foi encontrado"_s, u"Arquivo não encontrado"_s, KVMsg::IconWarning);
        return false;
    }
    return true;
}

// Runs each time the file page is left forwards, so the flag, the layout and the preview are all
// set anew for the present choice. The preview's settings come before Carregar, which takes no
// arguments and has to work from them.
void TfrmAtivoGarantidorImporta::montarPreview()
{
    m_hasError = false;
    m_layoutImportacao = Layout(m_tipoAtivo);
    Preview()->Clear();
    Preview()->TipoArquivo = TipoArquivo();
    Preview()->NomeArquivo = NomeArquivo().trimmed();
    Preview()->Layout = m_layoutImportacao;
    Preview()->NumLinhaMostrar = 10;
    try {
        Preview()->Carregar();
    } catch (const EKVError &e) {
        // Set on the preview itself, because validateCurrentPage looks there and the line after
        // the catch copies it to m_hasError.
        Preview()->HasError = true;
        KVWindows::MessageBox(e.message(), u"Erro"_s, KVMsg::IconStop);
    }
    m_hasError = Preview()->HasError;
}

// Called by QWizard before it moves forward or finishes; false keeps the current page. Going back
// does not pass here, so a changed kind takes effect when the first page is left again.
bool TfrmAtivoGarantidorImporta::validateCurrentPage()
{
    if (currentId() == pgInicial) {
        m_tipoAtivo = m_rbImobiliario->isChecked() ? TTipoAtivo::taImobiliario : TTipoAtivo::taInvestimento;
        // A quadro the quarter does not have is refused before any file is chosen.
        if (const QString recusa = TAtivoGarantidorImporta::RecusaQuadro(m_tipoAtivo); !recusa.isEmpty()) {
            KVWindows::MessageBox(recusa, u"Ativo Investimento"_s, KVMsg::IconWarning);
            return false;
        }
    }
    if (currentId() == pgEscolherArquivo) {
        if (!verificarArquivo())
            return false;
        // A file with errors still reaches the preview page, where the user can see its lines; the
        // check below stops it there.
        montarPreview();
    }
    if (currentId() == pgPreview && Preview()->HasError)
        return false;
    return QWizard::validateCurrentPage();
}

// Imports the chosen file with the wizard locked, then unlocks it and tells the outcome. Each way
// out of the engine, exception included, passes through the clean-up before any message is shown.
void TfrmAtivoGarantidorImporta::Concluir()
{
    SetExecutando(true);

    TKVFrmProgress progresso(PainelProgresso());
    // Makes the progress window an ordinary child that can sit in the panel's layout. It comes
    // before show() because changing the flags hides a widget.
    progresso.setWindowFlags(Qt::Widget);
    progresso.SetCaption(u"Importando Ativo Garantidor"_s);
    progresso.SetText(u"Processo: "_s);
    progresso.ShowVarText = true;
    progresso.CanCancel = false;
    PainelProgresso()->layout()->addWidget(&progresso);
    progresso.show();

    TAtivoGarantidorImporta motor;
    motor.TipoAtivo = m_tipoAtivo;
    motor.PrimeiraLinhaCabecalho = Preview()->PrimeiraLinhaCabecalhoMarcada();
    motor.LayoutImportacao = m_layoutImportacao;
    motor.MostrarAlertas = MostrarErros;
    bool importou = false;
    QString erro;
    {
        // Lives only for this block, so it is gone before the progress window is taken out of the
        // panel.
        const TScopedObserver acompanhamento(motor, progresso);
        try {
            importou = motor.Execute(NomeArquivo().trimmed(), TipoArquivo());
        } catch (const std::exception &e) {
            // Only the text is kept here; showing it now would leave the wizard locked behind the
            // message.
            erro = QString::fromUtf8(e.what());
        }
    }
    // progresso is a local object and ends with this method, so it leaves the layout first; its
    // destructor then detaches it from the panel, which will not delete it a second time.
    PainelProgresso()->layout()->removeWidget(&progresso);
    SetExecutando(false);

    if (!erro.isEmpty()) {
        KVUserInterface::Current().ShowGlobalError(u"Ocorreu um erro ao tentar importar o arquivo."_s +
                                                   KVEnvironment::NewLine() + KVEnvironment::NewLine() + erro);
        return;
    }
    // When the engine returns false without raising, nothing more is said and the wizard stays
    // open, so another file can be chosen.
    if (importou) {
        // What the user should know of the stored lines comes with the success, once.
        QString texto = u"Importação concluída com sucesso"_s;
        for (const QString &aviso : motor.Avisos())
            texto += KVEnvironment::NewLine() + KVEnvironment::NewLine() + aviso;
        KVWindows::MessageBox(texto, u"Importação Concluída"_s, KVMsg::IconInformation);
        // Named with its class, the call goes straight to QWizard and runs no override of done.
        QWizard::done(KVModalResult::mrOk);
    }
}
