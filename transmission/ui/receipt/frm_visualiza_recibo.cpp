/*
 * Reads the receipt file whenever the window is shown, decodes its bytes and puts the page in the
 * text browser, or an error text when the file cannot be read. Clicks on links come back as a
 * signal instead of navigation, and a print link joins the toolbar action in Imprimir. The file
 * name has to be set before the window is shown, because setting it reloads nothing by itself.
 */
#include "transmission/ui/receipt/frm_visualiza_recibo.h"

#include "framework/ui/kv_res.h"
#include "transmission/receipt/zq_envia_diops_recibo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

TFrmVisualizaRecibo::TFrmVisualizaRecibo(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Visualizar Recibo de Entrega"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_actImprimir = barra->addAction(KVRes::LoadIcon(QStringLiteral("KV_Print16")), QStringLiteral("Imprimir"));
    m_actImprimir->setObjectName(QStringLiteral("actImprimir"));
    m_actFechar = barra->addAction(KVRes::LoadIcon(QStringLiteral("KV_Close16")), QStringLiteral("Fechar"));
    m_actFechar->setObjectName(QStringLiteral("actFechar"));
    layout->addWidget(barra);
    m_edtArquivo = new QLineEdit(this);
    m_edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    m_edtArquivo->setReadOnly(true);
    layout->addWidget(m_edtArquivo);
    m_webBrowser = new QTextBrowser(this);
    m_webBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // With this off, a click only emits anchorClicked and the receipt stays on screen; otherwise
    // the browser would try to load the link's target in its place.
    m_webBrowser->setOpenLinks(false);
    m_webBrowser->setOpenExternalLinks(false);
    layout->addWidget(m_webBrowser, 1);
    auto *nota = new QLabel(
        QStringLiteral("Acompanhe o andamento do processamento na Página de Status do DIOPS-XML, no site "
                       "da ANS. Havendo erros, corrija-os e envie novamente as informações."),
        this);
    nota->setWordWrap(true);
    layout->addWidget(nota);
    resize(820, 640);

    // The default runs the real dialog modally. A replacement must be callable, since calling an
    // empty std::function throws.
    ExecutarDialogoImpressao = [](QPrintDialog &dialog) { return dialog.exec(); };
    connect(m_actImprimir, &QAction::triggered, this, &TFrmVisualizaRecibo::Imprimir);
    connect(m_actFechar, &QAction::triggered, this, &QWidget::close);
    connect(m_webBrowser, &QTextBrowser::anchorClicked, this, &TFrmVisualizaRecibo::linkClicado);
}

void TFrmVisualizaRecibo::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    Carregar();
}

void TFrmVisualizaRecibo::Carregar()
{
    m_edtArquivo->setText(QDir::toNativeSeparators(m_fileName));
    QFile file(m_fileName);
    // A failed open leaves the path and the system's reason in the page area, so the window still
    // opens and the user sees which file was meant.
    if (!file.open(QIODevice::ReadOnly)) {
        m_webBrowser->setPlainText(QStringLiteral("Não foi possível ler o arquivo ") +
                                   QDir::toNativeSeparators(m_fileName) + QStringLiteral(": ") + file.errorString());
        return;
    }
    // Pictures ("Imagens/...") are looked up beside the receipt only.
    m_webBrowser->setSearchPaths({QFileInfo(m_fileName).absolutePath()});
    m_webBrowser->setHtml(TZQEnviaDIOPSRecibo::DecodificarTexto(file.readAll()));
}

// A link such as "javascript:window.print()" passes both tests, the scheme and the word print, in
// either case of letters. Other links fall through and do nothing.
void TFrmVisualizaRecibo::linkClicado(const QUrl &url)
{
    // The receipt's own print button is a script link; it asks the print dialog here.
    if (url.scheme().compare(QLatin1String("javascript"), Qt::CaseInsensitive) == 0 &&
        url.toString().contains(QLatin1String("print"), Qt::CaseInsensitive))
        Imprimir();
}

void TFrmVisualizaRecibo::Imprimir()
{
    // The dialog works on this same printer object, so the printer, copies and page range chosen
    // there are what print() uses below.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (ExecutarDialogoImpressao(dialog) != QDialog::Accepted)
        return;
    m_webBrowser->print(&printer);
    // Goes up by one for each confirmed dialog, not for each sheet: a receipt of three sheets adds
    // 1, a cancelled dialog adds nothing.
    ++m_impressoes;
}
