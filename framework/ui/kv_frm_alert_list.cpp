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

namespace {
QString count(int n)
{
    // "###,###0": thousands grouped, at least one digit.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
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
    // The caller reads the result and frees the window itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Enter and the arrows belong to the grid here; Esc still cancels.
    SetKeyArrow(false);
    SetKeyEnter(false);

    m_resources.SetImageList(&m_images);
    m_resources.SetImageSize(16);
    m_resources.AddImage(QStringList{QStringLiteral("KV_TICKERROR16"), QStringLiteral("KV_TICKWARNING16")});

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *header = new QWidget(this);
    TKVUI::SetPanelColor(header, Qt::white);
    header->setFixedHeight(52);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(8, 6, 8, 6);
    cxImage = new QLabel(header);
    KVRes::PrepareImage(cxImage);
    m_resources.GetImage(QStringLiteral("KV_STOP32"), cxImage);
    hl->addWidget(cxImage);
    lblAviso = new QLabel(header);
    lblAviso->setWordWrap(true);
    lblAviso->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hl->addWidget(lblAviso, 1);
    root->addWidget(header);

    tbTemp = new QStandardItemModel(0, 3, this);
    tbTemp->setHorizontalHeaderLabels({QString(), QStringLiteral("Código Erro"), QStringLiteral("Descrição")});
    cxGridAlertListView = new QTableView(this);
    cxGridAlertListView->setModel(tbTemp);
    KVWindows::SetDefaultGridLayout(cxGridAlertListView);
    cxGridAlertListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridAlertListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridAlertListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGridAlertListView->setShowGrid(false);
    cxGridAlertListView->setStyleSheet(
        QStringLiteral("QTableView::item { border-bottom: 1px solid #d8d8d8; }"));
    cxGridAlertListView->verticalHeader()->setVisible(false);
    cxGridAlertListView->verticalHeader()->setDefaultSectionSize(36);
    cxGridAlertListView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxGridAlertListView->horizontalHeader()->setVisible(false);
    cxGridAlertListView->horizontalHeader()->setStretchLastSection(true);
    cxGridAlertListView->setColumnWidth(colImagem, 28);
    cxGridAlertListView->setColumnWidth(colCodigoErro, 90);
    cxGridAlertListView->setWordWrap(true);
    cxGridAlertListView->setIconSize(QSize(16, 16));
    root->addWidget(cxGridAlertListView, 1);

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
    lblErrorsCount = countPanel(50, this);
    TKVUI::SetPanelColor(lblErrorsCount, QColor(192, 192, 192));
    addPanel(lblErrorsCount);
    QWidget *warningsLabel = iconText(1, QStringLiteral("Avisos:"));
    warningsLabel->setFixedWidth(80);
    addPanel(warningsLabel);
    lblWarningsCount = countPanel(50, this);
    addPanel(lblWarningsCount);

    auto *buttons = new QWidget(this);
    auto *bl = new QHBoxLayout(buttons);
    bl->setContentsMargins(8, 6, 8, 6);
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), buttons);
    btnOk = new QPushButton(QStringLiteral("OK"), buttons);
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), buttons);
    btnOk->setIcon(KVRes::LoadIcon(QStringLiteral("KV_CHECK16")));
    btnCancel->setIcon(KVRes::LoadIcon(QStringLiteral("KV_CLOSE16")));
    bl->addWidget(btnImprimir);
    bl->addStretch(1);
    for (QPushButton *b : {btnImprimir, btnOk, btnCancel}) {
        b->setAutoDefault(false);
        b->setMinimumSize(81, 25);
    }
    bl->addWidget(btnOk);
    bl->addWidget(btnCancel);
    root->addWidget(buttons);
    root->addWidget(status);

    connect(btnOk, &QPushButton::clicked, this, &TKVFrmAlertList::alContinuarExecute);
    connect(btnCancel, &QPushButton::clicked, this, &TKVFrmAlertList::alCancelarExecute);
    connect(btnImprimir, &QPushButton::clicked, this, &TKVFrmAlertList::alImprimirExecute);
    SetMsgHeader(KVWindows::DefaultAlertHeader());
}

TKVFrmAlertList::~TKVFrmAlertList() = default;

void TKVFrmAlertList::SetMsgHeader(const QString &msgHeader)
{
    lblAviso->setText(msgHeader);
}

void TKVFrmAlertList::fill()
{
    if (!m_list) {
        m_emptyList = std::make_unique<TKVAlertList>();
        m_list = m_emptyList.get();
    }
    tbTemp->removeRows(0, tbTemp->rowCount());
    for (const auto &alert : m_list->GetAlertList()) {
        const int image = alert->AlertType == TAlertType::atError ? 0 : 1;
        auto *img = new QStandardItem(m_images.Icon(image), QString());
        img->setData(image, Qt::UserRole);
        img->setData(int(Qt::AlignHCenter | Qt::AlignTop), Qt::TextAlignmentRole);
        auto *code = new QStandardItem(alert->AlertID);
        code->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
        auto *text = new QStandardItem(alert->Text);
        text->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        tbTemp->appendRow({img, code, text});
    }
    lblErrorsCount->setText(count(m_list->GetErrorsCount()));
    lblWarningsCount->setText(count(m_list->GetWarningsCount()));
    cxGridAlertListView->setColumnHidden(colCodigoErro, !m_showErrorCode);
    cxGridAlertListView->horizontalHeader()->setVisible(m_showErrorCode);
    btnImprimir->setEnabled(m_list->Count() > 0);
    btnOk->setEnabled(!m_list->HasError());
    if (tbTemp->rowCount() > 0)
        cxGridAlertListView->setCurrentIndex(tbTemp->index(0, colDescricao));
    cxGridAlertListView->setFocus();
}

void TKVFrmAlertList::showEvent(QShowEvent *event)
{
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

void TKVFrmAlertList::alCancelarExecute()
{
    done(KVModalResult::mrCancel);
}

void TKVFrmAlertList::alImprimirExecute()
{
    if (!m_list)
        return;
    try {
        auto print = KVServiceRegistry::Get(KVFrameworkServices::ImprimirAlertas);
        print(*m_list, m_reportTitle);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), QStringLiteral("Erro"));
    }
}
