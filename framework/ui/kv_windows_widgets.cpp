#include "framework/ui/kv_windows_widgets.h"

#include "framework/data/kv_windows_application.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_frm_about.h"
#include "framework/ui/kv_frm_form.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWizard>

namespace {
QString &calculator()
{
    static QString program;
    return program;
}
} // namespace

namespace KVWindows {

void SetDefaultGridLayout(QTableView *view)
{
    if (!view)
        return;
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->verticalHeader()->setVisible(true);
    view->horizontalHeader()->setMinimumHeight(22);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setWordWrap(true);
    if (TdmUIKV *ui = TdmUIKV::Instance()) {
        QPalette pal = view->palette();
        pal.setColor(QPalette::Base, ui->GridBackground());
        view->setPalette(pal);
    }
}

void SetDefaultBarManagerConfigure(QToolBar *bar)
{
    if (!bar)
        return;
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->toggleViewAction()->setEnabled(false);
}

void SetDefaultWizardControl(QWizard *wizard)
{
    if (!wizard)
        return;
    wizard->setButtonText(QWizard::BackButton, QStringLiteral("< &Voltar"));
    wizard->setButtonText(QWizard::NextButton, QStringLiteral("&Próximo >"));
    wizard->setButtonText(QWizard::CancelButton, QStringLiteral("&Cancelar"));
    wizard->setButtonText(QWizard::FinishButton, QStringLiteral("&Concluir"));
    wizard->setOption(QWizard::HaveHelpButton, false);
}

void ConfigureMainTreeView(QTreeView *tree)
{
    if (!tree)
        return;
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setIndentation(19);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setRootIsDecorated(true);
    tree->setStyleSheet(QStringLiteral("QTreeView::item { height: 24px; } QTreeView::branch { border-image: none; }"));
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setAllColumnsShowFocus(true);
    tree->setExpandsOnDoubleClick(true);
    tree->setHeaderHidden(true);
    tree->setAutoExpandDelay(0);
    tree->expandAll();
}

void HideTabs(QTabWidget *pages)
{
    if (pages)
        pages->tabBar()->hide();
}

TKVMoneyFormat MoneyFormatOfMask(const QString &mask)
{
    TKVMoneyFormat f;
    f.mask = mask.isEmpty() ? QStringLiteral("###,###,###,###,###0.00") : mask;
    f.maxLength = static_cast<int>(f.mask.size());
    const int point = static_cast<int>(f.mask.indexOf(QLatin1Char('.')));
    f.decimals = point >= 0 ? static_cast<int>(f.mask.size()) - point - 1 : 0;
    return f;
}

void ConfigureDBEditMoney(QLineEdit *edit, const QString &mask)
{
    if (!edit)
        return;
    const TKVMoneyFormat f = MoneyFormatOfMask(mask);
    edit->setMaxLength(f.maxLength);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setProperty("kvDecimals", f.decimals);
}

void FreeFormsPanel(QWidget *panel)
{
    if (!panel)
        return;
    const auto children = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : children)
        if (qobject_cast<QDialog *>(w) || w->inherits("QMainWindow"))
            w->close();
}

void ShowFormInPanel(QWidget *form, QWidget *panel, bool freeForms)
{
    if (!form || !panel)
        return;
    if (freeForms)
        FreeFormsPanel(panel);
    form->setParent(panel, Qt::Widget);
    if (!panel->layout()) {
        auto *l = new QVBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(form);
    form->show();
    form->setFocus();
}

void ShowAbout(TKVApplication *app)
{
    TKVfrmAbout about(app);
    about.setAttribute(Qt::WA_DeleteOnClose, false);
    about.exec();
}

void ProcessStart(const QString &app, const QStringList &arguments)
{
    if (app.trimmed().isEmpty())
        return;
    QProcess::startDetached(app, arguments);
}

void SetCalculatorProgram(const QString &program)
{
    calculator() = program;
}

void ShowCalculator()
{
    ProcessStart(calculator());
}

void CheckAutoCreateFormsCount()
{
    const auto tops = QApplication::topLevelWidgets();
    QStringList names;
    for (QWidget *w : tops)
        if (!w->inherits("QMenu") && !w->inherits("QTipLabel") && w->windowType() != Qt::Popup)
            names << (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
    if (names.size() <= 2)
        return;
    MessageBox(QStringLiteral("Apenas a janela principal deve ser criada automaticamente. Janelas criadas:\r\n") +
                   names.join(QStringLiteral("\r\n")),
               QString(), 0);
}

QStringList GetPrinterList()
{
    return QPrinterInfo::availablePrinterNames();
}

void SetTheme(TKVVisualTheme theme)
{
    TdmUIKV *ui = TdmUIKV::Create();
    ui->SetSkinName(ThemeSkinName(theme));
}

QColor GetReportAlternateColor()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace KVWindows
