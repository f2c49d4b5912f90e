/*
 * Leads the user from choosing a trial-balance file to importing it, and reports the outcome
 * through the dialog result. Text and workbook files pass through welcome, preview, options and
 * finish; a financial XML goes from welcome straight to finish. validateCurrentPage checks the
 * file and loads the preview before the first page is left, and Concluir gathers the choices into
 * the engine's options and runs it. Operator, quarter and edition are public members that the
 * opener must set before the run. m_motor points to the engine during a run, so that the error
 * window can quote its notices.
 */
#include "periods/ui/import/zq_frm_importa_balancete.h"

#include "entities/registration/opcao_entity.h"
#include "framework/files/kv_patterns.h"
#include "framework/net/kv_net_settings.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_frm_preview.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/zq_frm_layout_importacao.h"
#include "periods/ui/import/zq_frm_importa_balancete_erro.h"
#include "periods/ui/import/zq_frm_importa_balancete_progress.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QWizardPage>

using namespace Qt::StringLiterals;

namespace {

QString aspas(const QString &nome) { return u"\""_s + nome + u"\""_s; }

} // namespace

TZQFrmImportaBalancete::TZQFrmImportaBalancete(QWidget *parent) : TZQWizardImportaPrevia(u"Importa Balancete"_s, parent)
{
    // Welcome: source and file.
    QWizardPage *bemVindo = ConfigurarPagina(
        new QWizardPage,
        u"Bem Vindo"_s,
        u"Esta rotina importa o balancete que foi previamente gerado a partir de outro software."_s,
        u"KV_FILEIMPORT32"_s);
    auto *lb = new QVBoxLayout(bemVindo);
    auto *grupo = new QGroupBox(u" Tipo Arquivo "_s, bemVindo);
    auto *gl = new QVBoxLayout(grupo);
    m_rbCSV = AdicionarFormato(grupo, gl, u"CSV"_s, TTipoArquivo::tpArqCSV);
    m_rbCSV->setObjectName(u"rbCSV"_s);
    m_rbXML = AdicionarFormato(grupo, gl, u"XML Financeiro"_s, TTipoArquivo::tpArqXML);
    m_rbXML->setObjectName(u"rbXML"_s);
    m_rbExcel = AdicionarFormato(grupo, gl, u"Excel"_s, TTipoArquivo::tpArqExcel);
    m_rbExcel->setObjectName(u"rbExcel"_s);
    for (QRadioButton *rb : {m_rbCSV, m_rbXML, m_rbExcel})
        LimparArquivoAoEscolher(rb);
    m_rbCSV->setChecked(true);
    lb->addWidget(grupo);
    lb->addWidget(new QLabel(u"Nome Arquivo:"_s, bemVindo));
    lb->addLayout(CriarLinhaArquivo(bemVindo));
    lb->addStretch(1);
    setPage(pgBemVindo, bemVindo);

    // Preview of the first lines: wide enough on a 1280x800 screen for the
    // descriptions beside the four amounts.
    CriarPaginaPreview(new QWizardPage, pgPreVisualizacao);
    resize(960, 600);

    // Options.
    QWizardPage *opcao = ConfigurarPagina(
        new QWizardPage, u"Opção"_s, u"Marque as opções desejada"_s, u"KV_CHECKOPTIONS32"_s);
    auto *ol = new QVBoxLayout(opcao);
    auto *opcoes = new QGroupBox(u" Opções "_s, opcao);
    auto *gol = new QVBoxLayout(opcoes);
    m_chkSubstituirDescricao = KVWidgets::Named(
        new QCheckBox(u"Substituir descrição com padrão Plano de Contas"_s, opcoes), u"chkSubstituirDescricao"_s);
    m_chkZerosDireita = KVWidgets::Named(
        new QCheckBox(u"Balancete com código de Conta preenchido com Zeros a direita"_s, opcoes), u"chkZerosDireita"_s);
    gol->addWidget(m_chkSubstituirDescricao);
    gol->addWidget(m_chkZerosDireita);
    ol->addWidget(opcoes);
    ol->addStretch(1);
    setPage(pgOpcao, opcao);

    // Finish, with the panel that receives the progress window.
    CriarPaginaConcluir(pgConcluir);

    // The opener sets BalanceteZeroEsq after construction, so the box can't take its value in the
    // constructor and gets it each time the options page is entered.
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (id == pgOpcao)
            m_chkZerosDireita->setChecked(BalanceteZeroEsq);
    });

    // The members are read when the window opens, not when this function is assigned, so it sees
    // the operator and quarter set later. The result is true only if the user accepted the window
    // with OK.
    MostrarErros = [this](bool continuar) {
        TZQFrmImportaBalanceteErro janela(this);
        janela.RazaoSocial = RazaoSocial;
        janela.Competencia = Trimestre;
        janela.RegistroANS = OperadoraID;
        janela.CNPJ = CNPJ;
        janela.ContinuaMesmoComErro = continuar;
        janela.ZQAppKey = ZQAppKey;
        // Null outside a run, when there is no engine to ask for notices.
        if (m_motor)
            janela.Observacao = m_motor->AvisoLinhasVazias();
        return janela.exec() == KVModalResult::mrOk;
    };
}

// Defined here because the header only forward-declares the progress window, and unique_ptr needs
// the complete type to delete it.
TZQFrmImportaBalancete::~TZQFrmImportaBalancete() = default;

TTipoArquivo TZQFrmImportaBalancete::TipoArquivo() const
{
    if (m_rbXML->isChecked())
        return TTipoArquivo::tpArqXML;
    if (m_rbExcel->isChecked())
        return TTipoArquivo::tpArqExcel;
    // CSV is the remaining case, and also the button marked at start.
    return TTipoArquivo::tpArqCSV;
}

const char *TZQFrmImportaBalancete::ConfiguracaoLayout(TTipoArquivo tipo)
{
    switch (tipo) {
    case TTipoArquivo::tpArqXML:
        return "ImportaBalancete/LayoutXML";
    case TTipoArquivo::tpArqExcel:
        return "ImportaBalancete/LayoutExcel";
    default:
        return "ImportaBalancete/LayoutCSV";
    }
}

void TZQFrmImportaBalancete::ExibirLayout(TTipoArquivo tipo) { ExibirLayoutDaEdicao(tipo, ConfiguracaoLayout(tipo)); }

void TZQFrmImportaBalancete::ExibirLayoutDaEdicao(TTipoArquivo tipo, const char *configuracao)
{
    // Without an address of its own, the text and workbook layouts are shown from
    // the layout the import of this edition reads with.
    if (tipo != TTipoArquivo::tpArqXML && KVNetSettings::Value(configuracao).trimmed().isEmpty()) {
        TZQFrmLayoutImportacao janela(ImportaBalanceteLayout::Layout(ZQAppKey == TEdicaoBalancete::Mensal),
                                      tipo == TTipoArquivo::tpArqExcel,
                                      this);
        MostrarLayout(janela);
        return;
    }
    ExibirLayoutConfigurado(configuracao);
}

void TZQFrmImportaBalancete::ExibirLayoutConfigurado(const char *nome)
{
    const QString endereco = KVNetSettings::Value(nome).trimmed();
    if (endereco.isEmpty()) {
        KVWindows::MessageBox(u"O endereço da descrição deste layout não foi configurado nesta instalação."_s +
                                  KVEnvironment::NewLine() + u"Configuração: "_s + QString::fromLatin1(nome) + u" ("_s +
                                  KVNetSettings::EnvironmentName(nome) + u")"_s,
                              u"Exibir Layout"_s);
        return;
    }
    TKVWeb::OpenURL(endereco);
}

void TZQFrmImportaBalancete::Procurar()
{
    QString filtro = u"Arquivos de texto|*.txt;*.csv|Todos os arquivos|*.*"_s;
    if (m_rbXML->isChecked())
        filtro = m_filtroXML;
    else if (m_rbExcel->isChecked())
        filtro = u"Arquivos Excel|*.xls;*.xlsx|Todos os arquivos|*.*"_s;
    // The dialog opens in the folder of the file already chosen and proposes its name.
    const QString nome = KVWindows::OpenDialog(
        filtro, QString(), QFileInfo(NomeArquivo()).absolutePath(), u"Abrir"_s, NomeArquivo());
    // Cancelling gives an empty name, which leaves the earlier choice in place.
    if (!nome.isEmpty() && QFileInfo(nome).isFile())
        SetNomeArquivo(nome);
}

// The checks run from blank name to missing file to wrong extension, and the first that fails
// shows its message and ends the test. Only the name is judged here; the content is read later by
// the preview or the engine.
bool TZQFrmImportaBalancete::testarArquivo()
{
    const QString nome = NomeArquivo().trimmed();
    const QString nl = KVEnvironment::NewLine();
    if (nome.isEmpty()) {
        KVWindows::MessageBox(u"Informe o arquivo que contém o Balancete a ser importado"_s, u"Nome do Arquivo"_s);
        return false;
    }
    if (!QFileInfo(nome).isFile()) {
        KVWindows::MessageBox(u"O arquivo "_s + aspas(nome) + u" não foi encontrado"_s, u"Arquivo não encontrado"_s);
        return false;
    }
    // Just the part after the last dot counts, in lower case: "Saldo.2T.CSV" gives "csv" and is
    // accepted for the CSV option.
    const QString ext = QFileInfo(nome).suffix().toLower();
    if (m_rbCSV->isChecked() && ext != u"csv"_s && ext != u"txt"_s) {
        KVWindows::MessageBox(u"O arquivo "_s + aspas(nome) + u" não possui uma extensão válida."_s + nl +
                                  u"Extensões permitidas para essa opção: .csv e .txt"_s,
                              u"Arquivo inválido"_s);
        return false;
    }
    if (m_rbExcel->isChecked() && ext != u"xls"_s && ext != u"xlsx"_s) {
        KVWindows::MessageBox(u"O arquivo "_s + aspas(nome) + u" não possui uma extensão válida."_s + nl +
                                  u"Extensões permitidas para essa opção: .xls e .xlsx"_s,
                              u"Arquivo inválido"_s);
        return false;
    }
    if (m_rbXML->isChecked() && ext != u"xml"_s) {
        KVWindows::MessageBox(u"O arquivo "_s + aspas(nome) + u" não possui uma extensão válida."_s + nl +
                                  u"Extensão permitida para essa opção: .xml"_s,
                              u"Arquivo inválido"_s);
        return false;
    }
    return true;
}

// Resets the preview and loads it again from the file now chosen, so going back and picking
// another file leaves nothing of the first. Returns false after showing the message of an
// EKVError, which keeps the wizard on the welcome page.
bool TZQFrmImportaBalancete::carregarPreview()
{
    Preview()->Clear();
    Preview()->TipoArquivo = TipoArquivo();
    Preview()->NomeArquivo = NomeArquivo().trimmed();
    Preview()->Layout = ImportaBalanceteLayout::CaptionsPreview(ZQAppKey == TEdicaoBalancete::Mensal);
    Preview()->NumLinhaMostrar = 10;
    Preview()->PrimeiraLinhaCabecalho = false;
    // The four amounts follow the account and its description.
    Preview()->ColunaTexto = 1;
    // Columns count from 0: the account is 0, its description 1, and the amounts occupy 2 to 5.
    Preview()->PrimeiraColunaValor = 2;
    try {
        Preview()->Carregar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), u"Erro"_s);
        return false;
    }
    return true;
}

bool TZQFrmImportaBalancete::validateCurrentPage()
{
    // Qt calls this before leaving a page, and false keeps the user on it. The preview is loaded
    // here because its page comes next; XML skips that page and so needs just the file test.
    if (currentId() == pgBemVindo) {
        if (!testarArquivo())
            return false;
        if (TipoArquivo() != TTipoArquivo::tpArqXML && !carregarPreview())
            return false;
    }
    return QWizard::validateCurrentPage();
}

int TZQFrmImportaBalancete::nextId() const
{
    // Must agree with the XML exception in validateCurrentPage: the preview isn't loaded for XML,
    // so its page must not be reached.
    if (currentId() == pgBemVindo && m_rbXML->isChecked())
        return pgConcluir;
    return QWizard::nextId();
}

// Embeds the progress window in the finish page, runs the engine on the gathered options and
// closes the wizard according to the outcome. The engine lives on this method's stack, so nothing
// may keep a pointer to it after the return.
void TZQFrmImportaBalancete::Concluir()
{
    // Kept in the member so that the options page shows the same mark again and the opener can
    // read it through the property.
    BalanceteZeroEsq = m_chkZerosDireita->isChecked();
    const bool xml = TipoArquivo() == TTipoArquivo::tpArqXML;
    SetExecutando(true);

    m_progresso = std::make_unique<TZQFrmImportaBalanceteProgress>(PainelProgresso());
    // Makes the window an ordinary child widget, so that it appears inside the panel instead of as
    // a separate window.
    m_progresso->setWindowFlags(Qt::Widget);
    PainelProgresso()->layout()->addWidget(m_progresso.get());
    m_progresso->show();

    TOpcoesImportaBalancete opcoes;
    opcoes.ZQAppKey = ZQAppKey;
    // An XML run never visits the options and preview pages, yet their boxes may hold marks from
    // an earlier text or workbook choice; the !xml test keeps those out of the run.
    opcoes.ZerosDireita = !xml && m_chkZerosDireita->isChecked();
    opcoes.SubstituirDEscricao = !xml && m_chkSubstituirDescricao->isChecked();
    opcoes.NomeArquivo = NomeArquivo().trimmed();
    opcoes.TipoArquivoBalancete = TipoArquivo();
    opcoes.ValidarSinal = !TOpcaoDAL().RetornaValidarSinal();
    opcoes.NaoValidar7oDig = NaoValidar7oDig;
    opcoes.PrimeiraLinhaCabecalho = !xml && Preview()->PrimeiraLinhaCabecalhoMarcada();
    TZQImportaBalancete motor(Trimestre, OperadoraID, opcoes);

    // Stays at cancelled if the engine throws, so an exception can't be taken for a finished
    // import.
    TResultadoImportacao resultado = TResultadoImportacao::Cancelada;
    QString erro;
    {
        // While the run lasts the panel shows its progress and the error list reads its notices.
        const TScopedObserver progresso(motor, *m_progresso);
        // At the end of the block m_motor gets back its former value while the engine still
        // exists, and the observer is detached before the progress window is destroyed. Moving the
        // reset of m_progresso into the block would leave the engine reporting to a deleted
        // window.
        const QScopedValueRollback<const TZQImportaBalancete *> emCurso(m_motor, &motor);
        try {
            resultado = ImportaBalanceteExecucao::Executar(motor, true, MostrarErros);
        } catch (const EKVError &e) {
            // Errors are held as text and shown after the block, once the wizard has left its
            // running state and the progress window is gone.
            erro = e.message();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    SetExecutando(false);
    m_progresso.reset();

    if (!erro.isEmpty()) {
        KVWindows::MessageBox(erro, u"Erro na importação do Balancete"_s);
        // A failed import is no import: the callers see Cancel.
        QWizard::done(KVModalResult::mrCancel);
        return;
    }
    // A cancelled run without an error matches neither branch, so the wizard stays open and the
    // user can go on from there.
    if (resultado == TResultadoImportacao::Concluida) {
        QStringList texto{m_mensagemSucesso};
        // The engine was declared outside the inner block so that its notices can still be read
        // here; each follows the success message after a blank line.
        texto << motor.AvisosDaImportacao();
        KVWindows::MessageBox(texto.join(KVEnvironment::NewLine(2)), u"Importação Concluída"_s, KVMsg::IconInformation);
        QWizard::done(KVModalResult::mrOk);
    }
}
