/*
 * Supplies the pages and controls shared by import wizards that preview a file, leaving the
 * browsing, the layout help and the import to virtual methods. A derived wizard calls the Criar
 * methods while it is set up; each one stores the widget that the accessors later return, so
 * NomeArquivo and SetNomeArquivo need CriarLinhaArquivo first. CriarPaginaConcluir also registers
 * its page id, which makes finishing there run the import instead of closing. SetExecutando then
 * locks the wizard until the import ends.
 */
#include "framework/ui/zq_wizard_importa_previa.h"

#include "framework/ui/kv_frm_preview.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWizardPage>

using namespace Qt::StringLiterals;

TZQWizardImportaPrevia::TZQWizardImportaPrevia(const QString &titulo, QWidget *parent) : TZQWizardImportacao(parent)
{
    setWindowTitle(titulo);
    setWizardStyle(QWizard::ModernStyle);
    KVWindows::SetDefaultWizardControl(this);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    resize(760, 560);
}

QString TZQWizardImportaPrevia::NomeArquivo() const { return m_edtNomeArquivo->text(); }

void TZQWizardImportaPrevia::SetNomeArquivo(const QString &nome) { m_edtNomeArquivo->setText(nome); }

QWizardPage *TZQWizardImportaPrevia::ConfigurarPagina(QWizardPage *pagina,
                                                      const QString &titulo,
                                                      const QString &descricao,
                                                      const QString &imagem)
{
    pagina->setTitle(titulo);
    // In ModernStyle QWizard draws the header with the title and logo only for a page that has a
    // subtitle, so an empty descricao would hide the picture too.
    pagina->setSubTitle(descricao);
    if (KVRes::HasImage(imagem))
        pagina->setPixmap(QWizard::LogoPixmap, KVRes::LoadIcon(imagem).pixmap(32, 32));
    return pagina;
}

QRadioButton *
TZQWizardImportaPrevia::AdicionarFormato(QGroupBox *grupo, QBoxLayout *linhas, const QString &texto, TTipoArquivo tipo)
{
    auto *linha = new QHBoxLayout;
    // The choices exclude each other because they share grupo as parent, even though each sits in
    // its own row layout.
    auto *escolha = new QRadioButton(texto, grupo);
    // The "#" target only makes the text clickable; linkActivated does the work and the target is
    // ignored.
    auto *link = new QLabel(u"<a href=\"#\">Exibir Layout</a>"_s, grupo);
    // The name ends with the visible text, so a format shown as "CSV" gets lnkLayoutCSV; two equal
    // texts would give two equal names.
    link->setObjectName(u"lnkLayout"_s + texto);
    // tipo is captured by value, so each link keeps its own format after this call returns.
    connect(link, &QLabel::linkActivated, this, [this, tipo] { ExibirLayout(tipo); });
    linha->addWidget(escolha);
    linha->addWidget(link);
    linha->addStretch(1);
    linhas->addLayout(linha);
    return escolha;
}

void TZQWizardImportaPrevia::LimparArquivoAoEscolher(QRadioButton *escolha)
{
    // clicked reacts to the user and not to setChecked, so choosing a format in code keeps the
    // file name. The field is read at the click, so it may be created after this call.
    connect(escolha, &QRadioButton::clicked, this, [this] { m_edtNomeArquivo->clear(); });
}

QHBoxLayout *TZQWizardImportaPrevia::CriarLinhaArquivo(QWidget *pagina)
{
    // The row has no parent yet; the caller has to add it to the page's layout.
    auto *linha = new QHBoxLayout;
    m_edtNomeArquivo = new QLineEdit(pagina);
    m_edtNomeArquivo->setObjectName(u"edtNomeArquivo"_s);
    m_btnProcurar = new QToolButton(pagina);
    m_btnProcurar->setObjectName(u"btnProcurar"_s);
    m_btnProcurar->setText(u"..."_s);
    if (KVRes::HasImage(u"KV_FILEOPEN16"_s))
        m_btnProcurar->setIcon(KVRes::LoadIcon(u"KV_FILEOPEN16"_s));
    connect(m_btnProcurar, &QToolButton::clicked, this, [this] { Procurar(); });
    linha->addWidget(m_edtNomeArquivo, 1);
    linha->addWidget(m_btnProcurar);
    return linha;
}

void TZQWizardImportaPrevia::CriarPaginaPreview(QWizardPage *pagina, int id)
{
    ConfigurarPagina(pagina,
                     u"Pré-Visualização"_s,
                     u"Essa página contém uma pré-visualização do arquivo escolhido para ser importado"_s,
                     QString());
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frmPreview = new TKVFrmPreview(pagina);
    m_frmPreview->setObjectName(u"frmPreview"_s);
    // Plain widget flags make the form a child inside the page instead of a window of its own.
    m_frmPreview->setWindowFlags(Qt::Widget);
    layout->addWidget(m_frmPreview);
    // setPage hands the page to the wizard, which then owns it and the preview inside it.
    setPage(id, pagina);
}

void TZQWizardImportaPrevia::CriarPaginaConcluir(int id)
{
    auto *pagina = ConfigurarPagina(
        new QWizardPage, u"Concluir"_s, u"Clique no botão concluir para importar os dados"_s, u"KV_fINISH32"_s);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(new QLabel(u"Clique em Concluir"_s, pagina));
    m_pnProgresso = new QWidget(pagina);
    m_pnProgresso->setObjectName(u"pnProgresso"_s);
    // The panel starts with an empty layout without margins, so a progress window added to it
    // fills the whole panel.
    m_pnProgresso->setLayout(new QVBoxLayout);
    m_pnProgresso->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pnProgresso, 1);
    // Shows the Finish button on this page even if the wizard has pages after it.
    pagina->setFinalPage(true);
    setPage(id, pagina);
    // Without this id the base class would treat finishing here as a plain accept and close
    // without importing.
    SetPaginaConcluir(id);
}

void TZQWizardImportaPrevia::SetExecutando(bool executando)
{
    // The base flag makes done() return at once, which also covers Escape and closing the window.
    // The buttons are locked as well because moving between pages does not go through done().
    TZQWizardImportacao::SetExecutando(executando);
    for (QWizard::WizardButton b :
         {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton, QWizard::CancelButton})
        button(b)->setEnabled(!executando);
}
