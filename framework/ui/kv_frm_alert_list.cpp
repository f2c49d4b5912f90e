/*
 * Shows a list of errors and warnings and lets the user go on only when it holds no error. The
 * constructor builds the window with an empty table; the first show copies the alerts into it,
 * sets the counts and decides which buttons are enabled. The list itself is not copied: OK asks it
 * again for errors and Imprimir passes it to the print service, so it must live as long as the
 * dialog is in use. The dialog ends with mrOk or mrCancel as its result.
 */
#include "framework/ui/kv_frm_alert_list.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_exception.h"
#include "framework/system/framework_services.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/kv_ui.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QStringList>
#include <utility>

namespace {
// The Brazilian locale groups with a point: 1234 gives "1.234" and 0 gives "0".
QString count(int n)
{
    // "###,###0": thousands grouped, at least one digit.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

// The widest line of a row's tooltip, in characters.
constexpr int kTooltipLine = 100;

// A row's whole text for its tooltip: its own line breaks kept and its long lines
// broken between words, shown as they are (rich text that does not wrap, so the
// tooltip is as wide as its longest line and no narrower).
QString tooltipOf(const QString &text)
{
    QString plain = text;
    // The pair goes first: replacing the lone carriage return before it would turn each "\r\n"
    // into two breaks.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString &paragraph : plain.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '))) {
            // A word longer than a line is cut into full lines, after the text waiting before it
            // is let out. One of 250 characters gives two lines of 100, and its last 50 start the
            // next line.
            while (word.size() > kTooltipLine) {
                if (!line.isEmpty())
                    lines << std::exchange(line, QString());
                lines << word.left(kTooltipLine);
                word.remove(0, kTooltipLine);
            }
            // The 1 is the space between them: 60 characters and a word of 39 make 100 and fit,
            // while a word of 40 makes 101 and starts a new line.
            if (!line.isEmpty() && line.size() + 1 + word.size() > kTooltipLine)
                lines << std::exchange(line, QString());
            // Two spaces in a row give an empty word, which still adds its space, so runs inside a
            // line are kept; at the start of a line they are dropped.
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        // Added even when empty, so that blank lines of the text stay in the tooltip.
        lines << line;
    }
    // Escaped only after the breaking: the limit then counts the characters seen, and an entity
    // such as &lt; is never cut in two.
    for (QString &line : lines)
        line = line.toHtmlEscaped();
    return QStringLiteral("<p style='white-space:pre'>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

QLabel *countPanel(int width, QWidget *parent)
{
    auto *w = new QLabel(QStringLiteral("0"), parent);
    w->setFixedWidth(width);
    w->setAlignment(Qt::AlignCenter);
    return w;
}
} // namespace

TKVFrmAlertList::TKVFrmAlertList(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(KVWindows::DefaultAlertCaption());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(716, 431);
    // Enter and the arrows belong to the grid here; Esc still cancels.
    SetKeyArrow(false);
    SetKeyEnter(false);

    m_resources.SetImageList(&m_images);
    m_resources.SetImageSize(16);
    // The order gives the indexes used below and in fill: 0 for the error image, 1 for the
    // warning. They are loaded before the status bar takes its pixmaps from m_images.
    m_resources.AddImage(QStringList{QStringLiteral("KV_TICKERROR16"), QStringLiteral("KV_TICKWARNING16")});

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *header = new QWidget(this);
    TKVUI::SetPanelColor(header, Qt::white);
    header->setFixedHeight(52);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(8, 6, 8, 6);
    m_cxImage = new QLabel(header);
    m_cxImage->setObjectName(QStringLiteral("cxImage"));
    KVRes::PrepareImage(m_cxImage);
    m_resources.GetImage(QStringLiteral("KV_STOP32"), m_cxImage);
    hl->addWidget(m_cxImage);
    m_lblAviso = new QLabel(header);
    m_lblAviso->setObjectName(QStringLiteral("lblAviso"));
    m_lblAviso->setWordWrap(true);
    m_lblAviso->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hl->addWidget(m_lblAviso, 1);
    root->addWidget(header);

    m_tbTemp = new QStandardItemModel(0, 3, this);
    m_tbTemp->setObjectName(QStringLiteral("tbTemp"));
    m_tbTemp->setHorizontalHeaderLabels({QString(), QStringLiteral("Código Erro"), QStringLiteral("Descrição")});
    m_cxGridAlertListView = new QTableView(this);
    m_cxGridAlertListView->setObjectName(QStringLiteral("cxGridAlertListView"));
    m_cxGridAlertListView->setModel(m_tbTemp);
    // Comes before the grid's own settings, so that those below have the last word.
    KVWindows::SetDefaultGridLayout(m_cxGridAlertListView);
    m_cxGridAlertListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cxGridAlertListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGridAlertListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_cxGridAlertListView->setShowGrid(false);
    m_cxGridAlertListView->setStyleSheet(QStringLiteral("QTableView::item { border-bottom: 1px solid #d8d8d8; }"));
    m_cxGridAlertListView->verticalHeader()->setVisible(false);
    // Every row has the same height whatever its text, so a long description can be cut; its
    // tooltip then shows the rest.
    m_cxGridAlertListView->verticalHeader()->setDefaultSectionSize(36);
    m_cxGridAlertListView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_cxGridAlertListView->horizontalHeader()->setVisible(false);
    // The description is the last column and takes the width the other two leave.
    m_cxGridAlertListView->horizontalHeader()->setStretchLastSection(true);
    // Widths can be set only after setModel, since the header has no sections before it has a
    // model with columns.
    m_cxGridAlertListView->setColumnWidth(colImagem, 28);
    m_cxGridAlertListView->setColumnWidth(colCodigoErro, 90);
    m_cxGridAlertListView->setWordWrap(true);
    m_cxGridAlertListView->setIconSize(QSize(16, 16));
    root->addWidget(m_cxGridAlertListView, 1);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    auto addPanel = [status](QWidget *w) { status->addWidget(w); };
    auto iconText = [this](int index, const QString &text) {
        auto *w = new QWidget(this);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(2, 0, 2, 0);
        l->setSpacing(4);
        auto *icon = new QLabel(w);
        icon->setPixmap(m_images.Pixmap(index));
        l->addWidget(icon);
        l->addWidget(new QLabel(text, w));
        l->addStretch(1);
        return w;
    };
    QWidget *errorsLabel = iconText(0, QStringLiteral("Erros:"));
    errorsLabel->setFixedWidth(70);
    addPanel(errorsLabel);
    m_lblErrorsCount = countPanel(50, this);
    m_lblErrorsCount->setObjectName(QStringLiteral("lblErrorsCount"));
    TKVUI::SetPanelColor(m_lblErrorsCount, QColor(192, 192, 192));
    addPanel(m_lblErrorsCount);
    QWidget *warningsLabel = iconText(1, QStringLiteral("Avisos:"));
    warningsLabel->setFixedWidth(80);
    addPanel(warningsLabel);
    m_lblWarningsCount = countPanel(50, this);
    m_lblWarningsCount->setObjectName(QStringLiteral("lblWarningsCount"));
    addPanel(m_lblWarningsCount);

    auto *buttons = new QWidget(this);
    auto *bl = new QHBoxLayout(buttons);
    bl->setContentsMargins(8, 6, 8, 6);
    m_btnImprimir = new QPushButton(QStringLiteral("Imprimir"), buttons);
    m_btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    m_btnOk = new QPushButton(QStringLiteral("OK"), buttons);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel = new QPushButton(QStringLiteral("Cancelar"), buttons);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnOk->setIcon(KVRes::LoadIcon(QStringLiteral("KV_CHECK16")));
    m_btnCancel->setIcon(KVRes::LoadIcon(QStringLiteral("KV_CLOSE16")));
    bl->addWidget(m_btnImprimir);
    bl->addStretch(1);
    for (QPushButton *b : {m_btnImprimir, m_btnOk, m_btnCancel}) {
        // Keeps Enter in the grid from pressing a button.
        b->setAutoDefault(false);
        b->setMinimumSize(81, 25);
    }
    bl->addWidget(m_btnOk);
    bl->addWidget(m_btnCancel);
    root->addWidget(buttons);
    // Added last to stand at the very bottom, below the buttons, although it was built before
    // them.
    root->addWidget(status);

    connect(m_btnOk, &QPushButton::clicked, this, &TKVFrmAlertList::alContinuarExecute);
    connect(m_btnCancel, &QPushButton::clicked, this, &TKVFrmAlertList::alCancelarExecute);
    connect(m_btnImprimir, &QPushButton::clicked, this, &TKVFrmAlertList::alImprimirExecute);
    // A heading for callers that set none; it needs m_lblAviso, so it comes after the widgets.
    SetMsgHeader(KVWindows::DefaultAlertHeader());
}

// Defined here, where TKVAlertList is a complete type, as deleting m_emptyList requires.
TKVFrmAlertList::~TKVFrmAlertList() = default;

void TKVFrmAlertList::SetMsgHeader(const QString &msgHeader) { m_lblAviso->setText(msgHeader); }

void TKVFrmAlertList::fill()
{
    // With no list given, an empty one owned by the dialog stands in, so the rest of fill and the
    // button handlers can use m_list.
    if (!m_list) {
        m_emptyList = std::make_unique<TKVAlertList>();
        m_list = m_emptyList.get();
    }
    // Removes the rows only; clearing the model would also drop its columns and header texts.
    m_tbTemp->removeRows(0, m_tbTemp->rowCount());
    for (const auto &alert : m_list->GetAlertList()) {
        // Whatever is not an error is shown as a warning.
        const int image = alert->AlertType == TAlertType::atError ? 0 : 1;
        auto *img = new QStandardItem(m_images.Icon(image), QString());
        // Keeps the kind as a number beside the icon, which cannot be compared itself.
        img->setData(image, Qt::UserRole);
        img->setData(int(Qt::AlignHCenter | Qt::AlignTop), Qt::TextAlignmentRole);
        auto *code = new QStandardItem(alert->AlertID);
        code->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
        auto *text = new QStandardItem(alert->Text);
        text->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        // A row cut short by its height shows its whole text when the mouse rests on it.
        const QString tooltip = tooltipOf(alert->Text);
        for (QStandardItem *item : {img, code, text})
            item->setToolTip(tooltip);
        m_tbTemp->appendRow({img, code, text});
    }
    m_lblErrorsCount->setText(count(m_list->GetErrorsCount()));
    m_lblWarningsCount->setText(count(m_list->GetWarningsCount()));
    m_cxGridAlertListView->setColumnHidden(colCodigoErro, !m_showErrorCode);
    // The column titles appear only together with the code column; a lone description needs none.
    m_cxGridAlertListView->horizontalHeader()->setVisible(m_showErrorCode);
    m_btnImprimir->setEnabled(m_list->Count() > 0);
    // An error leaves Cancelar, or closing the window, as the way out.
    m_btnOk->setEnabled(!m_list->HasError());
    // Puts the grid on its first row, so the arrow keys have a place to start from; an empty table
    // has no such index.
    if (m_tbTemp->rowCount() > 0)
        m_cxGridAlertListView->setCurrentIndex(m_tbTemp->index(0, colDescricao));
    m_cxGridAlertListView->setFocus();
}

void TKVFrmAlertList::showEvent(QShowEvent *event)
{
    // Filled at the first show and not in the constructor, so that the list and options given in
    // between count. Showing the dialog again keeps the rows as they are, even if the list has
    // changed.
    if (!m_filled) {
        fill();
        m_filled = true;
    }
    TKVfrmForm::showEvent(event);
}

void TKVFrmAlertList::alContinuarExecute()
{
    // The button is disabled with errors; refuse here too so no path lets an error pass.
    if (m_list && m_list->HasError())
        return;
    done(KVModalResult::mrOk);
}

void TKVFrmAlertList::alCancelarExecute() { done(KVModalResult::mrCancel); }

void TKVFrmAlertList::alImprimirExecute()
{
    // Before the first show there may be no list yet; after it fill has made sure of one.
    if (!m_list)
        return;
    // The lookup of the service is inside the try as well as the printing, so an EKVError from
    // either becomes a message and the dialog stays open with its list. Other exceptions pass
    // through.
    try {
        auto print = KVServiceRegistry::Get(KVFrameworkServices::ImprimirAlertas);
        print(*m_list, m_reportTitle);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), QStringLiteral("Erro"));
    }
}
