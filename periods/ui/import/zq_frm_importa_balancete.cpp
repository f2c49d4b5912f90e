#include "periods/ui/import/zq_frm_importa_balancete.h"

#include "entities/registration/opcao_entity.h"
#include "framework/net/kv_net_settings.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_frm_preview.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/zq_frm_layout_importacao.h"
#include "periods/ui/import/zq_frm_importa_balancete_erro.h"
#include "periods/ui/import/zq_frm_importa_balancete_progress.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWizardPage>

using namespace Qt::StringLiterals;

namespace {

QWizardPage *pagina(const QString &titulo, const QString &descricao, const QString &imagem)
{
    auto *p = new QWizardPage;
    p->setTitle(titulo);
    p->setSubTitle(descricao);
    if (!imagem.isEmpty())
        p->setPixmap(QWizard::LogoPixmap, KVRes::LoadIcon(imagem).pixmap(32, 32));
    return p;
}

QString aspas(const QString &nome) { return u"\""_s + nome + u"\""_s; }

} // namespace

TZQFrmImportaBalancete::TZQFrmImportaBalancete(QWidget *parent) : QWizard(parent)
{
    setWindowTitle(u"Importa Balancete"_s);
    setWizardStyle(QWizard::ModernStyle);
    KVWindows::SetDefaultWizardControl(this);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    resize(760, 560);

    // Welcome: source and file.
    QWizardPage *bemVindo = pagina(u"Bem Vindo"_s,
                                   u"Esta rotina importa o balancete que foi previamente gerado a partir de outro software."_s,
                                   u"KV_FILEIMPORT32"_s);
    auto *lb = new QVBoxLayout(bemVindo);
    auto *grupo = new QGroupBox(u" Tipo Arquivo "_s, bemVindo);
    auto *gl = new QVBoxLayout(grupo);
    const auto fonte = [&](const QString &texto, TTipoArquivo tipo) {
        auto *linha = new QHBoxLayout;
        auto *rb = new QRadioButton(texto, grupo);
        auto *link = new QLabel(u"<a href=\"#\">Exibir Layout</a>"_s, grupo);
        link->setObjectName(u"lnkLayout"_s + texto);
        connect(link, &QLabel::linkActivated, this, [this, tipo] { ExibirLayout(tipo); });
        connect(rb, &QRadioButton::clicked, this, [this] { edtNomeArquivo->clear(); });
        linha->addWidget(rb);
        linha->addWidget(link);
        linha->addStretch(1);
        gl->addLayout(linha);
        return rb;
    };
    rbCSV = fonte(u"CSV"_s, TTipoArquivo::tpArqCSV);
    rbXML = fonte(u"XML Financeiro"_s, TTipoArquivo::tpArqXML);
    rbExcel = fonte(u"Excel"_s, TTipoArquivo::tpArqExcel);
    rbCSV->setChecked(true);
    lb->addWidget(grupo);
    lb->addWidget(new QLabel(u"Nome Arquivo:"_s, bemVindo));
    auto *arquivo = new QHBoxLayout;
    edtNomeArquivo = new QLineEdit(bemVindo);
    btnProcurar = new QToolButton(bemVindo);
    btnProcurar->setText(u"..."_s);
    btnProcurar->setIcon(KVRes::LoadIcon(u"KV_FILEOPEN16"_s));
    connect(btnProcurar, &QToolButton::clicked, this, &TZQFrmImportaBalancete::procurar);
    arquivo->addWidget(edtNomeArquivo, 1);
    arquivo->addWidget(btnProcurar);
    lb->addLayout(arquivo);
    lb->addStretch(1);
    setPage(pgBemVindo, bemVindo);

    // Preview of the first lines.
    QWizardPage *preVisualizacao = pagina(
        u"Pré-Visualização"_s, u"Essa página contém uma pré-visualização do arquivo escolhido para ser importado"_s, QString());
    auto *pl = new QVBoxLayout(preVisualizacao);
    pl->setContentsMargins(0, 0, 0, 0);
    frmPreview = new TKVFrmPreview(preVisualizacao);
    frmPreview->setWindowFlags(Qt::Widget);
    pl->addWidget(frmPreview);
    setPage(pgPreVisualizacao, preVisualizacao);

    // Options.
    QWizardPage *opcao = pagina(u"Opção"_s, u"Marque as opções desejada"_s, u"KV_CHECKOPTIONS32"_s);
    auto *ol = new QVBoxLayout(opcao);
    auto *opcoes = new QGroupBox(u" Opções "_s, opcao);
    auto *gol = new QVBoxLayout(opcoes);
    chkSubstituirDescricao = new QCheckBox(u"Substituir descrição com padrão Plano de Contas"_s, opcoes);
    chkZerosDireita = new QCheckBox(u"Balancete com código de Conta preenchido com Zeros a direita"_s, opcoes);
    gol->addWidget(chkSubstituirDescricao);
    gol->addWidget(chkZerosDireita);
    ol->addWidget(opcoes);
    ol->addStretch(1);
    setPage(pgOpcao, opcao);

    // Finish, with the panel that receives the progress window.
    QWizardPage *concluirPagina =
        pagina(u"Concluir"_s, u"Clique no botão concluir para importar os dados"_s, u"KV_fINISH32"_s);
    auto *cl = new QVBoxLayout(concluirPagina);
    cl->addWidget(new QLabel(u"Clique em Concluir"_s, concluirPagina));
    pnProgresso = new QWidget(concluirPagina);
    pnProgresso->setLayout(new QVBoxLayout);
    pnProgresso->layout()->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(pnProgresso, 1);
    concluirPagina->setFinalPage(true);
    setPage(pgConcluir, concluirPagina);

    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (id == pgOpcao)
            chkZerosDireita->setChecked(BalanceteZeroEsq);
    });

    MostrarErros = [this](bool continuar) {
        TZQFrmImportaBalanceteErro janela(this);
        janela.RazaoSocial = RazaoSocial;
        janela.Competencia = Trimestre;
        janela.RegistroANS = OperadoraID;
        janela.CNPJ = CNPJ;
        janela.ContinuaMesmoComErro = continuar;
        janela.ZQAppKey = ZQAppKey;
        return janela.exec() == KVModalResult::mrOk;
    };
}

TZQFrmImportaBalancete::~TZQFrmImportaBalancete() = default;

QString TZQFrmImportaBalancete::NomeArquivo() const { return edtNomeArquivo->text(); }

void TZQFrmImportaBalancete::SetNomeArquivo(const QString &nome) { edtNomeArquivo->setText(nome); }

TTipoArquivo TZQFrmImportaBalancete::TipoArquivo() const
{
    if (rbXML->isChecked())
        return TTipoArquivo::tpArqXML;
    if (rbExcel->isChecked())
        return TTipoArquivo::tpArqExcel;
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
                                      tipo == TTipoArquivo::tpArqExcel, this);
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

void TZQFrmImportaBalancete::procurar()
{
    QString filtro = u"Arquivos de texto|*.txt;*.csv|Todos os arquivos|*.*"_s;
    if (rbXML->isChecked())
        filtro = m_filtroXML;
    else if (rbExcel->isChecked())
        filtro = u"Arquivos Excel|*.xls;*.xlsx|Todos os arquivos|*.*"_s;
    const QString nome = KVWindows::OpenDialog(filtro, QString(), QFileInfo(NomeArquivo()).absolutePath(), u"Abrir"_s,
                                               NomeArquivo());
    if (!nome.isEmpty() && QFileInfo(nome).isFile())
        edtNomeArquivo->setText(nome);
}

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
    const QString ext = QFileInfo(nome).suffix().toLower();
    if (rbCSV->isChecked() && ext != u"csv"_s && ext != u"txt"_s) {
        KVWindows::MessageBox(u"O arquivo "_s + aspas(nome) + u" não possui uma extensão válida."_s + nl +
                                  u"Extensões permitidas para essa opção: .csv e .txt"_s,
                              u"Arquivo inválido"_s);
        return false;
    }
    if (rbExcel->isChecked() && ext != u"xls"_s && ext != u"xlsx"_s) {
        KVWindows::MessageBox(u"O arquivo "_s + aspas(nome) + u" não possui uma extensão válida."_s + nl +
                                  u"Extensões permitidas para essa opção: .xls e .xlsx"_s,
                              u"Arquivo inválido"_s);
        return false;
    }
    if (rbXML->isChecked() && ext != u"xml"_s) {
        KVWindows::MessageBox(u"O arquivo "_s + aspas(nome) + u" não possuiuma extensão válida."_s + nl +
                                  u"Extensão permitida para essa opção: .xml"_s,
                              u"Arquivo inválido"_s);
        return false;
    }
    return true;
}

bool TZQFrmImportaBalancete::carregarPreview()
{
    frmPreview->Clear();
    frmPreview->TipoArquivo = TipoArquivo();
    frmPreview->NomeArquivo = NomeArquivo().trimmed();
    frmPreview->Layout = ImportaBalanceteLayout::CaptionsPreview(ZQAppKey == TEdicaoBalancete::Mensal);
    frmPreview->NumLinhaMostrar = 10;
    frmPreview->PrimeiraLinhaCabecalho = false;
    try {
        frmPreview->Carregar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), u"Erro"_s);
        return false;
    }
    return true;
}

bool TZQFrmImportaBalancete::validateCurrentPage()
{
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
    if (currentId() == pgBemVindo && rbXML->isChecked())
        return pgConcluir;
    return QWizard::nextId();
}

void TZQFrmImportaBalancete::done(int result)
{
    if (m_executando)
        return;
    if (result == QDialog::Accepted && currentId() == pgConcluir) {
        concluir();
        return;
    }
    if (result == QDialog::Accepted) {
        QWizard::done(int(KVModalResult::mrOk));
        return;
    }
    // QWizard checks the current page before closing with any result other than
    // Rejected: cancelling must close without the checks of "Próximo".
    QDialog::done(int(KVModalResult::mrCancel));
}

void TZQFrmImportaBalancete::concluir()
{
    BalanceteZeroEsq = chkZerosDireita->isChecked();
    const bool xml = TipoArquivo() == TTipoArquivo::tpArqXML;
    const QList<QWizard::WizardButton> botoes = {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                                                 QWizard::CancelButton};
    for (QWizard::WizardButton b : botoes)
        button(b)->setEnabled(false);
    m_executando = true;

    m_progresso = std::make_unique<TZQFrmImportaBalanceteProgress>(pnProgresso);
    m_progresso->setWindowFlags(Qt::Widget);
    m_progresso->setAttribute(Qt::WA_DeleteOnClose, false);
    pnProgresso->layout()->addWidget(m_progresso.get());
    m_progresso->show();

    TZQImportaBalancete motor(Trimestre, OperadoraID);
    motor.ZQAppKey = ZQAppKey;
    motor.ZerosDireita = !xml && chkZerosDireita->isChecked();
    motor.SubstituirDEscricao = !xml && chkSubstituirDescricao->isChecked();
    motor.AddObserver(m_progresso.get());
    motor.NomeArquivo = NomeArquivo().trimmed();
    motor.TipoArquivoBalancete = TipoArquivo();
    motor.ValidarSinal = !TOpcaoDAL().RetornaValidarSinal();
    motor.NaoValidar7oDig = NaoValidar7oDig;
    motor.PrimeiraLinhaCabecalho = !xml && frmPreview->chkPrimeiraLinhaCabecalho->isChecked();

    TResultadoImportacao resultado = TResultadoImportacao::Cancelada;
    QString erro;
    try {
        resultado = ImportaBalanceteExecucao::Executar(motor, true, MostrarErros);
    } catch (const EKVError &e) {
        erro = e.message();
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    motor.DeleteObserver(m_progresso.get());
    m_executando = false;
    m_progresso.reset();
    for (QWizard::WizardButton b : botoes)
        button(b)->setEnabled(true);

    if (!erro.isEmpty()) {
        KVWindows::MessageBox(erro, u"Erro na importação do Balancete"_s);
        // A failed import is no import: the callers see Cancel.
        QWizard::done(KVModalResult::mrCancel);
        return;
    }
    if (resultado == TResultadoImportacao::Concluida) {
        KVWindows::MessageBox(m_mensagemSucesso, u"Importação Concluída"_s,
                              KVMsg::IconInformation);
        QWizard::done(KVModalResult::mrOk);
    }
}
