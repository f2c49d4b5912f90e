/*
 * Shows a report as page pictures and lets the user browse, zoom, search, save, mail and print it.
 * Prepare turns the report document into m_pages; navigation changes m_page, and showPage draws
 * that page. Saving and mailing work from the document again, whereas searching and printing use
 * the prepared pages. Runs share the callbacks of progress(), which lock the m_runActions and
 * write the status text. The mail window and the opening of saved files go through replaceable
 * function members, set to defaults in the constructor.
 */
#include "framework/ui/report/kv_frm_fast_report.h"

#include "framework/report/kv_report_render.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_dialog_folder.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/report/kv_frm_send_mail.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// A type without a case here yields an empty picture name; its menu entry is created all the same.
QString mailPicture(TKVReportFileType type)
{
    switch (type) {
    case TKVReportFileType::rftPDF:
        return QStringLiteral("KV_ExportPDFFile16");
    case TKVReportFileType::rftXLS:
        return QStringLiteral("KV_ExportExcelFile16");
    case TKVReportFileType::rftHTML:
        return QStringLiteral("KV_EXPORTHTMLFILE16");
    case TKVReportFileType::rftDOC:
        return QStringLiteral("KV_ExportWordFile16");
    }
    return QString();
}
} // namespace

TKVFrmReportGoPage::TKVFrmReportGoPage(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Entre com o número da página"), this));
    m_number = new QSpinBox(this);
    // The real page count is not known yet at construction, so the upper limit is just a wide one
    // and Confirm does the exact check.
    m_number->setRange(1, 9999999);
    layout->addWidget(m_number);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // OK passes through Confirm first, so that a number that is too high keeps the dialog open for
    // correction.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Confirm())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The title is built here rather than in the constructor because the opener sets NumTotalPag in
// between. The fitting comes after it, since the needed width depends on the title.
void TKVFrmReportGoPage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setWindowTitle(QStringLiteral("Selecionar uma página de 1 a ") + QString::number(NumTotalPag));
    KVWindows::FitToTitleAndContents(this);
    m_number->setFocus();
    m_number->selectAll();
}

// Stores the choice in NumActualPag only when it is valid. With NumTotalPag at 12, entering 13
// gives the message and false, while 12 is stored. The spin box's own range already rules out
// values below 1.
bool TKVFrmReportGoPage::Confirm()
{
    if (m_number->value() > NumTotalPag) {
        KVUserInterface::Current().MessageBox(QStringLiteral("O número da página deve ser menor ou igual a ") +
                                                  QString::number(NumTotalPag) + QStringLiteral("."),
                                              QStringLiteral("Atenção!"),
                                              KVMsg::OK | KVMsg::IconWarning);
        m_number->setFocus();
        return false;
    }
    NumActualPag = m_number->value();
    return true;
}

// The report is kept by pointer, not copied, so it must be valid and outlive the window's use of
// it: saving and mailing read it again long after the preparation. With prepareReport false the
// preparation waits for the first showEvent.
TKVfrmFastReport::TKVfrmFastReport(QWidget *owner, const TKVReportDocument *report, bool prepareReport)
    : QDialog(owner), m_report(report)
{
    setWindowTitle(QStringLiteral("Visualizar Relatório"));
    // Replaces the dialog flags, so the preview behaves as an ordinary window that can be
    // minimized and maximized.
    setWindowFlags(Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new QToolBar(this);
    root->addWidget(bar);

    // This addAction is the class's own helper. It only creates the action; placing it on the bar
    // is a separate step.
    QAction *find = addAction(QStringLiteral("alFind"),
                              QStringLiteral("Localizar"),
                              QStringLiteral("Localizar"),
                              QStringLiteral("KV_Find16"));
    bar->addAction(find);
    bar->addSeparator();
    QAction *save = addAction(QStringLiteral("alToFile"),
                              QStringLiteral("Salvar para Arquivo..."),
                              QStringLiteral("Salvar"),
                              QStringLiteral("KV_FileSave16"));
    bar->addAction(save);
    QAction *mail = addAction(QStringLiteral("alEmail"),
                              QStringLiteral("Enviar por e-Mail..."),
                              QStringLiteral("E-mail"),
                              QStringLiteral("KV_EMAIL16"));
    auto *mailMenu = new QMenu(this);
    const TReportFileTypeList types;
    for (const TReportFileType &t : types.Items()) {
        QAction *item = mailMenu->addAction(KVRes::LoadIcon(mailPicture(t.ReportFileType)), t.Description);
        item->setObjectName(QStringLiteral("alEmail") + t.Description);
        // The description is captured by value, because t refers into the local type list, which
        // is gone when the menu is used.
        connect(item, &QAction::triggered, this, [this, d = t.Description] { MailAs(d); });
    }
    mail->setMenu(mailMenu);
    bar->addAction(mail);
    // The mail action has no handler of its own; InstantPopup makes a plain click on its button
    // open the menu of file types.
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(mail)))
        button->setPopupMode(QToolButton::InstantPopup);
    bar->addSeparator();
    QAction *first = addAction(QStringLiteral("alFirstPage"),
                               QString(),
                               QStringLiteral("Primeira página"),
                               QStringLiteral("KV_RecordFirst16"));
    QAction *prior = addAction(QStringLiteral("alPriorPage"),
                               QString(),
                               QStringLiteral("Página anterior"),
                               QStringLiteral("KV_RecordPrior16"));
    QAction *next = addAction(
        QStringLiteral("alNextPage"), QString(), QStringLiteral("Próxima página"), QStringLiteral("KV_RecordNext16"));
    QAction *last = addAction(
        QStringLiteral("alLastPage"), QString(), QStringLiteral("Ultima página"), QStringLiteral("KV_RecordLast16"));
    QAction *goTo = addAction(
        QStringLiteral("alGoToPage"), QString(), QStringLiteral("Ir para a página"), QStringLiteral("KV_GOTO16"));
    bar->addAction(first);
    bar->addAction(prior);
    m_pageBox = new QLineEdit(this);
    m_pageBox->setReadOnly(true);
    m_pageBox->setFixedWidth(77);
    m_pageBox->setAlignment(Qt::AlignCenter);
    // The box only displays the page number, so it must not take the keyboard focus from the page
    // view.
    m_pageBox->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(m_pageBox);
    bar->addAction(next);
    bar->addAction(last);
    bar->addAction(goTo);
    bar->addSeparator();
    QAction *zoomIn = addAction(
        QStringLiteral("alZoomIn"), QString(), QStringLiteral("Zoom mais"), QStringLiteral("KV_ZoomIN16"));
    QAction *zoomOut = addAction(
        QStringLiteral("alZoomOut"), QString(), QStringLiteral("Zoom menos"), QStringLiteral("KV_ZOOMOUT16"));
    QAction *zoom100 = addAction(
        QStringLiteral("alZoom100"), QString(), QStringLiteral("Zoom 100%"), QStringLiteral("KV_ZOOMCURRENT10016"));
    bar->addAction(zoomIn);
    bar->addAction(zoomOut);
    bar->addAction(zoom100);
    bar->addSeparator();
    QAction *exit = addAction(
        QStringLiteral("alSair"), QStringLiteral("Sair"), QStringLiteral("Sair"), QStringLiteral("KV_Close16"));
    bar->addAction(exit);
    // Printing has no tool-bar item: Ctrl+P.
    QAction *print = addAction(QStringLiteral("alPrint"),
                               QStringLiteral("Imprimir"),
                               QStringLiteral("Imprimir"),
                               QStringLiteral("KV_Print16"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // A short-cut works only while its action belongs to a widget, and this one is on no bar. The
    // qualified call is needed because the helper of the same name hides the inherited function.
    QDialog::addAction(print);
    // Zooming and closing are left out, so they stay enabled during a run.
    m_runActions = {save, find, print, mail, first, prior, next, last, goTo};

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new QLabel(m_scroll);
    m_view->setAlignment(Qt::AlignCenter);
    // The scroll area is not set to resize its widget, so showPage has to give the label the size
    // of each picture.
    m_scroll->setWidget(m_view);
    root->addWidget(m_scroll, 1);
    auto *status = new QStatusBar(this);
    m_status = new QLabel(this);
    m_status->setMinimumWidth(200);
    status->addWidget(m_status);
    root->addWidget(status);

    connect(find, &QAction::triggered, this, &TKVfrmFastReport::askFind);
    connect(save, &QAction::triggered, this, &TKVfrmFastReport::askSave);
    connect(first, &QAction::triggered, this, &TKVfrmFastReport::FirstPage);
    connect(prior, &QAction::triggered, this, &TKVfrmFastReport::PriorPage);
    connect(next, &QAction::triggered, this, &TKVfrmFastReport::NextPage);
    connect(last, &QAction::triggered, this, &TKVfrmFastReport::LastPage);
    connect(goTo, &QAction::triggered, this, &TKVfrmFastReport::GoToPageDialog);
    connect(zoomIn, &QAction::triggered, this, &TKVfrmFastReport::ZoomIn);
    connect(zoomOut, &QAction::triggered, this, &TKVfrmFastReport::ZoomOut);
    connect(zoom100, &QAction::triggered, this, &TKVfrmFastReport::Zoom100);
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    connect(print, &QAction::triggered, this, &TKVfrmFastReport::Print);

    // The default mail window is modal and lives on the stack for the duration of exec. A caller
    // may assign another function, for instance to handle the message without a window.
    OpenSendMail = [this](const TKVReportMailMessage &message, IKVReportMailClient *client) {
        TKVFrmSendMail window(message, client, this);
        return window.exec();
    };
    OpenFile = [](const QString &file) { KVWindows::OpenSavedFile(file); };

    setRunning(true); // the page actions wait for the first run
    if (prepareReport)
        Prepare();
}

// With an empty caption the hint doubles as the action's text. The window becomes the parent,
// which is what lets Action find it later by object name.
QAction *
TKVfrmFastReport::addAction(const QString &name, const QString &caption, const QString &hint, const QString &picture)
{
    auto *action = new QAction(KVRes::LoadIcon(picture), caption.isEmpty() ? hint : caption, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    return action;
}

// Gives nullptr for a name that no action carries. The mail entries can be found too, as "alEmail"
// followed by their description.
QAction *TKVfrmFastReport::Action(const QString &name) const { return findChild<QAction *>(name); }

void TKVfrmFastReport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Skips the run when the constructor already did it, or when the window is hidden and shown
    // again.
    if (!m_prepared)
        Prepare();
}

// The callbacks capture this window, so the returned object must not be used after the window is
// gone.
TKVReportProgress TKVfrmFastReport::progress()
{
    TKVReportProgress p;
    p.Started = [this] { setRunning(true); };
    p.PageBuilt = [this](int page) {
        m_status->setText(QStringLiteral("Calculando a página ") + KVReportFormat::FormatInteger(page) +
                          QStringLiteral(" para o relatório"));
        // Lets the status text repaint during a long run. User input gets processed here as well,
        // which is why Started disables the actions that could begin a second run.
        KVUserInterface::Current().ProcessMessages();
    };
    p.Stopped = [this] {
        setRunning(false);
        m_status->setText(QStringLiteral("Pronto"));
    };
    return p;
}

void TKVfrmFastReport::setRunning(bool running)
{
    for (QAction *a : m_runActions)
        a->setEnabled(!running);
}

void TKVfrmFastReport::Prepare()
{
    const TKVReportProgress p = progress();
    try {
        // When the run throws, the assignment does not happen and m_pages keeps what it held
        // before.
        m_pages = KVReportPrepare(*m_report, &p);
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
    // Set after a failure too; otherwise showEvent would repeat the failing run and its message.
    m_prepared = true;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. With no pages the limit is max(0, -1) = 0; with 3 pages an m_page of 5 becomes 2.
    m_page = std::clamp(m_page, 0, std::max(0, m_pages.Count() - 1));
    showPage();
}

int TKVfrmFastReport::PageCount() const { return m_pages.Count(); }

// m_page counts from 0 and the box shows it from 1. Without pages both the box and the view are
// emptied.
void TKVfrmFastReport::showPage()
{
    m_pageBox->setText(m_pages.Count() > 0 ? QString::number(m_page + 1) : QString());
    if (m_pages.Count() == 0) {
        m_view->clear();
        return;
    }
    // The page is drawn afresh for the current zoom instead of stretching an old picture: the
    // value passed is 96 at zoom 1.0 and 144 at 1.5.
    const QImage image = KVReportRender::PageImage(m_pages, m_page, 96.0 * m_zoom);
    m_view->setPixmap(QPixmap::fromImage(image));
    m_view->resize(image.size());
}

// Takes a page number counted from 1 and clamps it to the existing pages, so callers may pass one
// outside the range. It does nothing when there are no pages, where the clamp would have no valid
// limits.
void TKVfrmFastReport::GoToPage(int page)
{
    if (m_pages.Count() == 0)
        return;
    m_page = std::clamp(page - 1, 0, m_pages.Count() - 1);
    showPage();
    // A new page starts at its top, even if the previous one was scrolled down.
    m_scroll->verticalScrollBar()->setValue(0);
}

void TKVfrmFastReport::FirstPage() { GoToPage(1); }
// m_page is one less than the shown number, so it already names the previous page: with page 5
// shown, m_page is 4. On page 1 it passes 0, which GoToPage clamps back to 1.
void TKVfrmFastReport::PriorPage() { GoToPage(m_page); }
// Plus 2 because m_page counts from 0: with page 5 shown, 4 + 2 asks for page 6. On the last page
// the clamp keeps it there.
void TKVfrmFastReport::NextPage() { GoToPage(m_page + 2); }
void TKVfrmFastReport::LastPage() { GoToPage(m_pages.Count()); }

void TKVfrmFastReport::SetZoom(double zoom)
{
    // The zoom stays between a quarter and eight times, which also bounds the size of the picture
    // drawn.
    m_zoom = std::clamp(zoom, 0.25, 8.0);
    showPage();
}

QString TKVfrmFastReport::StatusText() const { return m_status->text(); }

QString TKVfrmFastReport::PageBoxText() const { return m_pageBox->text(); }

void TKVfrmFastReport::askFind()
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        this, QStringLiteral("Localizar"), QStringLiteral("Texto"), QLineEdit::Normal, QString(), &ok);
    // ok tells a cancelled dialog from a confirmed empty text, which the returned string alone
    // cannot.
    if (ok)
        Find(text);
}

bool TKVfrmFastReport::Find(const QString &text)
{
    // The search starts at page index 0, whichever page is shown. A negative result means not
    // found and leaves the current page as it is; otherwise 1 is added for GoToPage, so index 2
    // shows page 3.
    const int page = m_pages.Find(text, 0);
    if (page < 0) {
        KVUserInterface::Current().MessageBox(
            QStringLiteral("Texto não encontrado"), QStringLiteral("Atenção"), KVMsg::OK | KVMsg::IconWarning);
        return false;
    }
    GoToPage(page + 1);
    return true;
}

void TKVfrmFastReport::askSave()
{
    const QStringList filters = TKVReportLib::SaveDialogFilters();
    QString selected = filters.first();
    // Only the file name part of NomeArquivo is used; the folder comes from KVDialogFolder, which
    // is given the chosen name below.
    const QString start = QDir(KVDialogFolder::StartFolder()).filePath(QFileInfo(NomeArquivo).fileName());
    const QString name = QFileDialog::getSaveFileName(this,
                                                      QStringLiteral("Salvar Relatório para Arquivo"),
                                                      start,
                                                      filters.join(QStringLiteral(";;")),
                                                      &selected,
                                                      QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return;
    KVDialogFolder::Remember(name);
    // The filter's position serves as index into TReportFileTypeList, so both lists must keep the
    // same order. An unknown filter gives -1, raised to the first type.
    const int typeIndex = std::max(0, int(filters.indexOf(selected)));
    // The dialog cannot ask: the extension of the chosen type is added after it.
    if (!KVUserInterface::PodeSubstituir(fileNameFor(name, typeIndex)))
        return;
    SaveToFile(name, typeIndex);
}

// Used both for the overwrite question and for the writing itself, so that the user is asked about
// exactly the file that will be replaced. An index out of range is clamped to the nearest type.
QString TKVfrmFastReport::fileNameFor(const QString &fileName, int typeIndex)
{
    const TReportFileTypeList types;
    const TReportFileType &type = types.At(std::clamp(typeIndex, 0, types.Count() - 1));
    return TKVReportLib::AddExtension(fileName, type.FileExtension);
}

// Returns the name actually written, extension included, or an empty string after an EKVError. It
// does not ask before replacing a file; askSave does that beforehand.
QString TKVfrmFastReport::SaveToFile(const QString &fileName, int typeIndex)
{
    const TReportFileTypeList types;
    const TReportFileType &type = types.At(std::clamp(typeIndex, 0, types.Count() - 1));
    const QString file = fileNameFor(fileName, typeIndex);
    const TKVReportProgress p = progress();
    try {
        TKVReportLib::SaveToFile(*m_report, file, type.ReportFileTypeSTR, &p);
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(QStringLiteral("Ocorreu um erro ao tentar salvar o arquivo. ") +
                                                  e.message(),
                                              QStringLiteral("Erro"),
                                              KVMsg::OK | KVMsg::IconWarning);
        return QString();
    }
    // The question also serves as the success message, so it appears even when OpenFile is unset.
    // The answer does not affect the returned name.
    if (KVUserInterface::Current().MessageBox(
            QStringLiteral("Arquivo ") + QDir::toNativeSeparators(file) +
                QStringLiteral(" gerado com sucesso.\n\nDeseja abrir o arquivo agora ?"),
            QStringLiteral("Arquivo Salvo"),
            KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes &&
        OpenFile)
        OpenFile(file);
    return file;
}

void TKVfrmFastReport::MailAs(const QString &description)
{
    IKVUserInterface &ui = KVUserInterface::Current();
    // Checked before the report is produced, so no file is written for a mail that could not be
    // sent. The null test must come first, as the second one uses the pointer.
    if (!ClientSMTP || !ClientSMTP->IsConfigured()) {
        ui.MessageBox(
            QStringLiteral("O Servidor SMTP não está configurado.\nConfigurar em Ferramentas/Opções/Servidor SMTP"),
            QStringLiteral("Servidor SMTP não configurado"),
            KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    TKVReportMailMessage message;
    message.From = De;
    message.IsHTML = true;
    const QString typeStr = TKVReportLib::DescriptionToFileTypeStr(description);
    // Only the name's own part: a folder in it would leave the temporary folder.
    const QString base = QFileInfo(NomeArquivo).fileName();
    // A NomeArquivo of "vendas/maio" gives "maio" plus a dot and the type's extension in the
    // temporary folder; an empty one gives "RELATORIO" as the base.
    const QString file = QDir(QDir::tempPath())
                             .filePath((base.isEmpty() ? QStringLiteral("RELATORIO") : base) + QLatin1Char('.') +
                                       TKVReportLib::FileTypeSTRToFileExtension(typeStr));
    const TKVReportProgress p = progress();
    try {
        // A file left by an earlier mail has the same name and is removed first. A failed removal
        // is thrown so that the handler below reports it like a failed save, and no mail window
        // opens.
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw EKVError(QStringLiteral("Não foi possível substituir o arquivo \"") + QDir::toNativeSeparators(file) +
                           QStringLiteral("\"."));
        TKVReportLib::SaveToFile(*m_report, file, typeStr, &p);
    } catch (const EKVError &e) {
        ui.MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    message.Attachments << file;
    // Without a known address the recipient list stays empty and the mail window still opens.
    if (!Email.isEmpty())
        message.To.push_back({Email, QString()});
    if (OpenSendMail)
        OpenSendMail(message, ClientSMTP);
}

void TKVfrmFastReport::GoToPageDialog()
{
    TKVFrmReportGoPage dialog(this);
    // Must be set before exec, since both the dialog's title and its check of the number read it.
    dialog.NumTotalPag = m_pages.Count();
    dialog.Number()->setValue(CurrentPage());
    if (dialog.exec() == QDialog::Accepted)
        GoToPage(dialog.NumActualPag);
}

void TKVfrmFastReport::Print()
{
    if (m_pages.Count() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Full page makes the drawing area start at the paper's edge instead of at the printer's
    // margins.
    printer.setFullPage(true);
    printer.setPageLayout(m_pages.Layout);
    // The job is named after the report's Name, or its Title when the name is empty.
    printer.setDocName(m_report->Name.isEmpty() ? m_report->Title : m_report->Name);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_pages.Count());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TKVReportProgress p = progress();
    try {
        // Painting does not take the progress object, so the start and stop callbacks are called
        // by hand to lock the actions meanwhile.
        if (p.Started)
            p.Started();
        // Choosing pages 2 to 4 passes 2 and 4; any other print choice passes 0 for both ends.
        const int from = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
        const int to = printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
        KVReportRender::PaintAll(printer, m_pages, from, to);
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
    // Placed after the handler so that an EKVError during painting also ends with the actions
    // enabled and the status back to "Pronto".
    if (p.Stopped)
        p.Stopped();
}
