/*
 * Builds the two windows that import a text file, a dialog and a two-page wizard, around one
 * shared set of widgets held in m_campos. Each constructor has that object create the file row,
 * and the name is later read straight from its line edit. OK in the dialog, or the page check in
 * the wizard, takes the trimmed name, checks it and hands it to the derived window's Importar,
 * whose result decides whether the window may close. MostrarErrosImportacao stands apart and shows
 * an import's error list modally.
 */
#include "framework/ui/zq_frm_importa_arquivo.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/zq_frm_importa_erro.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWizardPage>

using namespace Qt::StringLiterals;

namespace {

// Nenhuma gives an empty string, which the file dialog receives as its start folder. The switch
// has no default, so a compiler can report a TPasta value that is added later and not handled
// here.
QString pastaInicialImportacao(TZQImportaArquivoTextos::TPasta pasta)
{
    switch (pasta) {
    case TZQImportaArquivoTextos::TPasta::Documentos:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case TZQImportaArquivoTextos::TPasta::Programa:
        return QCoreApplication::applicationDirPath();
    case TZQImportaArquivoTextos::TPasta::Nenhuma:
        break;
    }
    return QString();
}

// The window's name, title and size.
void nomearJanelaImportacao(QWidget *janela, const TZQImportaArquivoTextos &t)
{
    janela->setObjectName(t.Nome);
    janela->setWindowTitle(t.Titulo);
    // A default QSize is -1 by -1 and so not valid: a window whose texts give no size keeps the
    // one its layout works out.
    if (t.Tamanho.isValid())
        janela->resize(t.Tamanho);
}

} // namespace

void MostrarErrosImportacao(QWidget *parent,
                            TZQImportaErro &erros,
                            const QString &arquivo,
                            const QString &tituloRelatorio)
{
    TZQFrmImportaErro janela(parent);
    if (!tituloRelatorio.isEmpty())
        janela.TituloRelatorio = tituloRelatorio;
    // The list is lent by address. exec() returns after the window has closed, so the caller's
    // list outlives its use. The fields must be set before exec(), because the grid is filled at
    // the first show.
    janela.ImportaErro = &erros;
    janela.FileName = arquivo;
    janela.exec();
}

// Call this before NomeArquivo() or EscolherArquivo(), which use the line edit created here. The
// widgets belong to pai, while the returned layout has no parent until the caller adds it to its
// own.
QHBoxLayout *TZQCamposImportacao::CriarLinhaArquivo(QWidget *pai, bool estreito)
{
    auto *linha = new QHBoxLayout;
    m_edtNomeArquivo = new QLineEdit(pai);
    m_edtNomeArquivo->setObjectName(u"edtNomeArquivo"_s);
    m_btnArquivo = new QPushButton(u"..."_s, pai);
    m_btnArquivo->setObjectName(u"btnArquivo"_s);
    if (estreito)
        m_btnArquivo->setMaximumWidth(30);
    linha->addWidget(m_edtNomeArquivo, 1);
    linha->addWidget(m_btnArquivo);
    // This class is not a QObject, so the line edit serves as the context object: the connection
    // ends with it, and the lambda cannot run on a deleted edit.
    QObject::connect(m_btnArquivo, &QPushButton::clicked, m_edtNomeArquivo, [this] { EscolherArquivo(); });
    return linha;
}

QCheckBox *TZQCamposImportacao::CriarPrimeiraLinha(QWidget *pai)
{
    // Without a caption m_cbxCabecalho stays null, which PrimeiraLinhaCabecalho() reports as
    // false.
    if (m_textos.PrimeiraLinha.isEmpty())
        return nullptr;
    m_cbxCabecalho = new QCheckBox(m_textos.PrimeiraLinha, pai);
    m_cbxCabecalho->setObjectName(m_textos.NomePrimeiraLinha);
    return m_cbxCabecalho;
}

// The link is returned unconnected; each window ties linkActivated to its own ExibirLayout().
QLabel *TZQCamposImportacao::CriarLayout(QWidget *pai, const QString &nome)
{
    auto *link = new QLabel(m_textos.Layout, pai);
    link->setObjectName(nome);
    return link;
}

void TZQCamposImportacao::EscolherArquivo()
{
    const TZQImportaArquivoTextos &t = m_textos;
    const QString nome = KVUserInterface::Current().OpenDialog(t.Filtro,
                                                               t.Extensao,
                                                               pastaInicialImportacao(t.Pasta),
                                                               t.TituloAbrir,
                                                               t.AbrirNoNomeAtual ? m_edtNomeArquivo->text()
                                                                                  : QString());
    // An empty answer from the file dialog leaves the name already in the edit untouched.
    if (!nome.isEmpty())
        m_edtNomeArquivo->setText(nome);
}

// Trimming here means the checks and Importar see the same text, and a name made of blanks counts
// as empty.
QString TZQCamposImportacao::NomeArquivo() const { return m_edtNomeArquivo->text().trimmed(); }

bool TZQCamposImportacao::PrimeiraLinhaCabecalho() const { return m_cbxCabecalho && m_cbxCabecalho->isChecked(); }

TZQFrmImportaArquivo::TZQFrmImportaArquivo(const TZQImportaArquivoTextos &textos, bool focarArquivo, QWidget *parent)
    : TKVfrmDialogWH(parent), m_campos(textos)
{
    nomearJanelaImportacao(this, textos);
    SetTextHeader(textos.Cabecalho);
    SetImageHeader(u"KV_FileImport32"_s);
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(12, 10, 12, 6);
    area->addWidget(new QLabel(u"Nome do Arquivo"_s, ClientArea()));
    area->addLayout(m_campos.CriarLinhaArquivo(ClientArea(), true));
    if (QCheckBox *caixa = m_campos.CriarPrimeiraLinha(ClientArea()))
        area->addWidget(caixa);
    QLabel *link = m_campos.CriarLayout(ClientArea(), u"lblLayout"_s);
    area->addWidget(link);
    area->addStretch(1);
    connect(link, &QLabel::linkActivated, this, [this] { ExibirLayout(); });
    // The zero timer fires once the event loop runs, after the constructors have ended. With the
    // edit as context it is dropped if the window goes first, and qOverload<>() picks the setFocus
    // without a reason argument.
    if (focarArquivo)
        QTimer::singleShot(0, m_campos.EdtNomeArquivo(), qOverload<>(&QWidget::setFocus));
}

// Each early return leaves the window open with the name still in the edit, ready for another try.
// A refused name is explained here, while a failed import is explained by Importar itself, so no
// second message follows it.
void TZQFrmImportaArquivo::btnOKClick()
{
    const QString nome = NomeArquivo();
    const QString erro = KVWindows::ValidNameFile(nome);
    if (!erro.isEmpty()) {
        KVWindows::MessageBox(erro, u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    if (!Importar(nome))
        return;
    KVWindows::MessageBox(
        u"O processo de Importação foi concluído com Sucesso !"_s, u"Concluído"_s, KVMsg::IconInformation);
    TKVfrmDialogWH::btnOKClick();
}

TZQWizardImportaArquivo::TZQWizardImportaArquivo(const TZQImportaArquivoTextos &textos,
                                                 const TAparencia &aparencia,
                                                 QWidget *parent)
    : QWizard(parent), m_campos(textos)
{
    nomearJanelaImportacao(this, textos);
    setWizardStyle(QWizard::ModernStyle);
    QWizardPage *bemVindo = pagina(u"Bem Vindo"_s, textos.Cabecalho, u"KV_FILEIMPORT32"_s, aparencia.Imagens);
    auto *l = new QVBoxLayout(bemVindo);
    auto *grupo = new QGroupBox(u" Tipo Arquivo "_s, bemVindo);
    // The cast gives the conditional one type: a QVBoxLayout pointer converts to QBoxLayout, but
    // not to QHBoxLayout.
    QBoxLayout *g = aparencia.LayoutAoLado ? static_cast<QBoxLayout *>(new QHBoxLayout(grupo)) : new QVBoxLayout(grupo);
    auto *csv = new QRadioButton(u"CSV"_s, grupo);
    csv->setChecked(true);
    g->addWidget(csv);
    if (aparencia.LayoutAoLado)
        g->addStretch(1);
    QLabel *link = m_campos.CriarLayout(grupo, aparencia.NomeLayout);
    connect(link, &QLabel::linkActivated, this, [this] { ExibirLayout(); });
    g->addWidget(link);
    l->addWidget(grupo);
    l->addWidget(new QLabel(u"Nome Arquivo:"_s, bemVindo));
    l->addLayout(m_campos.CriarLinhaArquivo(bemVindo, aparencia.BotaoEstreito));
    if (QCheckBox *caixa = m_campos.CriarPrimeiraLinha(bemVindo))
        l->addWidget(caixa);
    l->addStretch(1);
    // QWizard numbers pages from 0 in the order they are added. validateCurrentPage() relies on
    // this page being 0, so a page added before it would break the check.
    addPage(bemVindo);

    QWizardPage *concluir = pagina(
        u"Concluir"_s, u"Clique no botão concluir para importar os dados"_s, u"KV_fINISH32"_s, aparencia.Imagens);
    (new QVBoxLayout(concluir))->addWidget(new QLabel(u"Clique em Concluir"_s, concluir));
    addPage(concluir);
}

// Returns the page without adding it to the wizard, so that the caller can lay it out first. The
// page has no logo when pictures are off or the resource has no image of that name.
QWizardPage *
TZQWizardImportaArquivo::pagina(const QString &titulo, const QString &descricao, const QString &imagem, bool imagens)
{
    auto *p = new QWizardPage(this);
    p->setTitle(titulo);
    p->setSubTitle(descricao);
    if (imagens && KVRes::HasImage(imagem))
        p->setPixmap(QWizard::LogoPixmap, KVRes::LoadIcon(imagem).pixmap(32, 32));
    return p;
}

// QWizard calls this on Next and on Finish, and stays on the current page when it returns false.
bool TZQWizardImportaArquivo::validateCurrentPage()
{
    const QString nome = NomeArquivo();
    // Page 0 has already checked the name. Going back to change it means passing that check again
    // before the import can run.
    if (currentId() != 0)
        return Importar(nome);
    if (nome.isEmpty()) {
        KVWindows::MessageBox(
            u"Informe o arquivo que deseja importar"_s, u"Arquivo não informado"_s, KVMsg::IconWarning);
        return false;
    }
    // isFile() is false for a folder as well as for a missing path, so both end in this message.
    if (!QFileInfo(nome).isFile()) {
        KVWindows::MessageBox(
            u"O Arquivo informado não existe.\n\n"_s + nome, u"Arquivo Não Encontrado"_s, KVMsg::IconWarning);
        return false;
    }
    return true;
}
