#include "financial/ui/guarantee/frm_ativo_garantidor_importa.h"

#include "entities/model/foltra_lib.h"
#include "financial/ui/guarantee/frm_erro_importacao_ativo_garantidor.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_frm_preview.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWizardPage>

using namespace Qt::StringLiterals;

namespace {

// The preview page: "Próximo >" only while the preview found the file fit.
class TPaginaPreviewAtivo : public QWizardPage {
public:
    explicit TPaginaPreviewAtivo(const TfrmAtivoGarantidorImporta *wizard) : m_wizard(wizard) {}
    bool isComplete() const override { return !m_wizard->m_hasError; }
    void Atualizar() { Q_EMIT completeChanged(); }

private:
    const TfrmAtivoGarantidorImporta *m_wizard;
};

QWizardPage *configurarPagina(QWizardPage *p, const QString &titulo, const QString &descricao, const QString &imagem)
{
    p->setTitle(titulo);
    p->setSubTitle(descricao);
    if (KVRes::HasImage(imagem))
        p->setPixmap(QWizard::LogoPixmap, KVRes::LoadIcon(imagem).pixmap(32, 32));
    return p;
}

} // namespace

TfrmAtivoGarantidorImporta::TfrmAtivoGarantidorImporta(QWidget *parent) : QWizard(parent)
{
    setObjectName(u"TfrmAtivoGarantidorImporta"_s);
    setWindowTitle(u"Ativo Garantidor - Importação"_s);
    setWizardStyle(QWizard::ModernStyle);
    KVWindows::SetDefaultWizardControl(this);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    resize(760, 560);

    auto *inicial = configurarPagina(new QWizardPage, u"Bem Vindo"_s,
                                     u"Esta rotina importa os Ativos Garantidores que foi previamente gerado a partir de outro "
                                     "software."_s,
                                     u"KV_FILEIMPORT32"_s);
    auto *li = new QVBoxLayout(inicial);
    auto *grupoTipo = new QGroupBox(u" Tipo Ativo "_s, inicial);
    auto *gt = new QVBoxLayout(grupoTipo);
    rbImobiliario = new QRadioButton(u"Ativo Imobiliário"_s, grupoTipo);
    rbInvestimento = new QRadioButton(u"Ativo Investimento"_s, grupoTipo);
    rbImobiliario->setChecked(true);
    gt->addWidget(rbImobiliario);
    gt->addWidget(rbInvestimento);
    li->addWidget(grupoTipo);
    li->addStretch(1);
    setPage(pgInicial, inicial);

    auto *arquivo = configurarPagina(new QWizardPage, u"Escolha o Arquivo"_s, u"Escolha o arquivo que deseja importar"_s,
                                     u"KV_FILEIMPORT32"_s);
    auto *la = new QVBoxLayout(arquivo);
    auto *grupoFormato = new QGroupBox(u" Formato do Arquivo "_s, arquivo);
    auto *gf = new QVBoxLayout(grupoFormato);
    const auto formato = [&](const QString &texto, TTipoArquivo tipo) {
        auto *linha = new QHBoxLayout;
        auto *rb = new QRadioButton(texto, grupoFormato);
        auto *link = new QLabel(u"<a href=\"#\">Exibir Layout</a>"_s, grupoFormato);
        link->setObjectName(u"lnkLayout"_s + texto);
        connect(link, &QLabel::linkActivated, this, [this, tipo] { ExibirLayout(tipo); });
        linha->addWidget(rb);
        linha->addWidget(link);
        linha->addStretch(1);
        gf->addLayout(linha);
        return rb;
    };
    rbCSV = formato(u"CSV"_s, TTipoArquivo::tpArqCSV);
    rbExcel = formato(u"Excel"_s, TTipoArquivo::tpArqExcel);
    rbCSV->setChecked(true);
    la->addWidget(grupoFormato);
    la->addWidget(new QLabel(u"Nome Arquivo:"_s, arquivo));
    auto *linhaArquivo = new QHBoxLayout;
    edtNomeArquivo = new QLineEdit(arquivo);
    edtNomeArquivo->setObjectName(u"edtNomeArquivo"_s);
    btnProcurar = new QToolButton(arquivo);
    btnProcurar->setText(u"..."_s);
    if (KVRes::HasImage(u"KV_FILEOPEN16"_s))
        btnProcurar->setIcon(KVRes::LoadIcon(u"KV_FILEOPEN16"_s));
    connect(btnProcurar, &QToolButton::clicked, this, &TfrmAtivoGarantidorImporta::btnProcurarClick);
    linhaArquivo->addWidget(edtNomeArquivo, 1);
    linhaArquivo->addWidget(btnProcurar);
    la->addLayout(linhaArquivo);
    la->addStretch(1);
    setPage(pgEscolherArquivo, arquivo);
    // Another kind or format asks for another file.
    for (QRadioButton *rb : {rbImobiliario, rbInvestimento, rbCSV, rbExcel})
        connect(rb, &QRadioButton::clicked, edtNomeArquivo, &QLineEdit::clear);

    auto *preview = new TPaginaPreviewAtivo(this);
    configurarPagina(preview, u"Pré-Visualização"_s,
                     u"Essa página contém uma pré-visualização do arquivo escolhido para ser importado"_s, QString());
    auto *lp = new QVBoxLayout(preview);
    lp->setContentsMargins(0, 0, 0, 0);
    m_kvFrmPreview = new TKVFrmPreview(preview);
    m_kvFrmPreview->setWindowFlags(Qt::Widget);
    lp->addWidget(m_kvFrmPreview);
    setPage(pgPreview, preview);
    connect(m_kvFrmPreview->chkPrimeiraLinhaCabecalho, &QCheckBox::clicked, this, [this, preview] {
        m_hasError = m_kvFrmPreview->HasError;
        preview->Atualizar();
    });

    auto *fim = configurarPagina(new QWizardPage, u"Concluir"_s, u"Clique no botão concluir para importar os dados"_s,
                                 u"KV_fINISH32"_s);
    auto *lf = new QVBoxLayout(fim);
    lf->addWidget(new QLabel(u"Clique em Concluir"_s, fim));
    pnProgresso = new QWidget(fim);
    pnProgresso->setObjectName(u"pnProgresso"_s);
    pnProgresso->setLayout(new QVBoxLayout);
    pnProgresso->layout()->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(pnProgresso, 1);
    fim->setFinalPage(true);
    setPage(pgConcluir, fim);

    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (id == pgPreview)
            static_cast<TPaginaPreviewAtivo *>(page(pgPreview))->Atualizar();
    });

    MostrarErros = [this](const QString &layout, const TKVAlertList &alertas) {
        TFrmErroImportacaoAtivoGarantidor janela(layout, alertas, this);
        janela.setAttribute(Qt::WA_DeleteOnClose, false);
        janela.exec();
    };
}

TfrmAtivoGarantidorImporta::~TfrmAtivoGarantidorImporta() = default;

QString TfrmAtivoGarantidorImporta::Layout(TTipoAtivo tipo)
{
    if (tipo == TTipoAtivo::taImobiliario)
        return u"Linha;RGI;Rede Propria;Assistêncial;Valor Contábil"_s;
    return u"Linha;Custodia;Codigo Ativo;Data Emissão;Data Vencimento;Tipo Outros;Tipo do Bem;Preço Unitário;Quantidade;"
           "Valor Contábil;Nome Emissor;CNPJ Emissor;Vinculado"_s;
}

TTipoArquivo TfrmAtivoGarantidorImporta::TipoArquivo() const
{
    if (rbExcel->isChecked())
        return TTipoArquivo::tpArqExcel;
    if (rbCSV->isChecked())
        return TTipoArquivo::tpArqCSV;
    return TTipoArquivo::tpArqDesconhecido;
}

void TfrmAtivoGarantidorImporta::ExibirLayout(TTipoArquivo tipo)
{
    TKVWeb::OpenURL(TFOLTRALib::GetURL(tipo == TTipoArquivo::tpArqExcel ? 111 : 110));
}

void TfrmAtivoGarantidorImporta::btnProcurarClick()
{
    const QString filtro = rbExcel->isChecked()
                               ? u"Arquivos Excel(*.xls)|*.xls|Arquivos Excel (*.xlsx)|*.xlsx|Todos os arquivos (*.*)|*.*"_s
                               : u"Arquivos de texto(*.txt)|*.txt|Arquivos de texto (*.csv)|*.csv|Todos os arquivos (*.*)|*.*"_s;
    const QString atual = edtNomeArquivo->text().trimmed();
    const QString pasta = !atual.isEmpty() && QFileInfo(atual).absoluteDir().exists()
                              ? QFileInfo(atual).absolutePath()
                              : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString nome = KVWindows::OpenDialog(filtro, QString(), pasta, u"Importação de Ativo Garantidor"_s, atual);
    if (!nome.isEmpty() && QFileInfo(nome).isFile())
        edtNomeArquivo->setText(nome);
}

bool TfrmAtivoGarantidorImporta::verificarArquivo()
{
    const QString nome = edtNomeArquivo->text().trimmed();
    if (nome.isEmpty()) {
        KVWindows::MessageBox(u"Informe o arquivo que contém os Ativos Garantidores a ser importado"_s, u"Nome do Arquivo"_s,
                              KVMsg::IconWarning);
        return false;
    }
    if (!QFileInfo(nome).isFile()) {
        KVWindows::MessageBox(u"O arquivo \""_s + nome + u"\" não foi encontrado"_s, u"Arquivo não encontrado"_s,
                              KVMsg::IconWarning);
        return false;
    }
    return true;
}

void TfrmAtivoGarantidorImporta::montarPreview()
{
    m_hasError = false;
    m_layoutImportacao = Layout(m_tipoAtivo);
    m_kvFrmPreview->Clear();
    m_kvFrmPreview->TipoArquivo = TipoArquivo();
    m_kvFrmPreview->NomeArquivo = edtNomeArquivo->text().trimmed();
    m_kvFrmPreview->Layout = m_layoutImportacao;
    m_kvFrmPreview->NumLinhaMostrar = 10;
    try {
        m_kvFrmPreview->Carregar();
    } catch (const EKVError &e) {
        m_kvFrmPreview->HasError = true;
        KVWindows::MessageBox(e.message(), u"Erro"_s, KVMsg::IconStop);
    }
    m_hasError = m_kvFrmPreview->HasError;
}

bool TfrmAtivoGarantidorImporta::validateCurrentPage()
{
    if (currentId() == pgInicial)
        m_tipoAtivo = rbImobiliario->isChecked() ? TTipoAtivo::taImobiliario : TTipoAtivo::taInvestimento;
    if (currentId() == pgEscolherArquivo) {
        if (!verificarArquivo())
            return false;
        montarPreview();
    }
    if (currentId() == pgPreview && m_kvFrmPreview->HasError)
        return false;
    return QWizard::validateCurrentPage();
}

void TfrmAtivoGarantidorImporta::done(int result)
{
    if (m_executando)
        return;
    if (result == QDialog::Accepted && currentId() == pgConcluir) {
        concluir();
        return;
    }
    QWizard::done(result == QDialog::Accepted ? int(KVModalResult::mrOk) : int(KVModalResult::mrCancel));
}

void TfrmAtivoGarantidorImporta::concluir()
{
    const QList<QWizard::WizardButton> botoes = {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                                                 QWizard::CancelButton};
    for (QWizard::WizardButton b : botoes)
        button(b)->setEnabled(false);
    m_executando = true;

    TKVFrmProgress progresso(pnProgresso);
    progresso.setAttribute(Qt::WA_DeleteOnClose, false);
    progresso.setWindowFlags(Qt::Widget);
    progresso.SetCaption(u"Importando Ativo Garantidor"_s);
    progresso.SetText(u"Processo: "_s);
    progresso.ShowVarText = true;
    progresso.CanCancel = false;
    pnProgresso->layout()->addWidget(&progresso);
    progresso.show();

    TAtivoGarantidorImporta motor;
    motor.TipoAtivo = m_tipoAtivo;
    motor.PrimeiraLinhaCabecalho = m_kvFrmPreview->chkPrimeiraLinhaCabecalho->isChecked();
    motor.LayoutImportacao = m_layoutImportacao;
    motor.MostrarAlertas = MostrarErros;
    motor.AddObserver(&progresso);
    bool importou = false;
    QString erro;
    try {
        importou = motor.Execute(edtNomeArquivo->text().trimmed(), TipoArquivo());
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    motor.DeleteObserver(&progresso);
    pnProgresso->layout()->removeWidget(&progresso);
    m_executando = false;
    for (QWizard::WizardButton b : botoes)
        button(b)->setEnabled(true);

    if (!erro.isEmpty()) {
        KVUserInterface::Current().ShowGlobalError(u"Ocorreu um erro ao tentar importar o arquivo."_s +
                                                   KVEnvironment::NewLine() + KVEnvironment::NewLine() + erro);
        return;
    }
    if (importou) {
        KVWindows::MessageBox(u"Importação concluída com sucesso"_s, u"Importação Concluída"_s, KVMsg::IconInformation);
        QWizard::done(KVModalResult::mrOk);
    }
}
