/*
 * Shows the product's name, version and platform in a dialog, with buttons for system details and
 * support. The constructor builds everything from the application object and does not keep that
 * object. The support action is one handler shared by all the boxes: it has to be set before a box
 * is built for its button to be enabled, and it is looked up again at the click.
 */
#include "framework/ui/kv_frm_about.h"

#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {
// A static inside a function is created at its first use, so the handler can be set at any point
// of the start-up.
std::function<void()> &supportHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void TKVfrmAbout::SetSupportHandler(std::function<void()> handler) { supportHandler() = std::move(handler); }

QString TKVfrmAbout::ProductLine(const QString &productName, const QString &version, const QString &platform)
{
    // Name "Produto", version "1.0" and platform "Linux" give "Produto (1.0 Linux)".
    return productName + QStringLiteral(" (") + version + QLatin1Char(' ') + platform + QLatin1Char(')');
}

TKVfrmAbout::TKVfrmAbout(TKVApplication *app, QWidget *parent) : TKVfrmForm(parent)
{
    // A null application means the program's single instance, which must exist by now because its
    // name goes into the title.
    if (!app)
        app = TKVApplication::GetInstance();
    setWindowTitle(QStringLiteral("Sobre o ") + app->ProductName());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout();
    auto *iconBox = new QFrame(this);
    iconBox->setFrameShape(QFrame::StyledPanel);
    auto *iconLayout = new QVBoxLayout(iconBox);
    m_imgIcon = new QLabel(iconBox);
    m_imgIcon->setObjectName(QStringLiteral("imgIcon"));
    KVRes::PrepareImage(m_imgIcon);
    // The program's own icon comes first; without one the stock information image keeps the frame
    // from being empty.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        m_imgIcon->setPixmap(icon.pixmap(48, 48));
    else
        KVRes::GetImage32(m_imgIcon, QStringLiteral("KV_INFORMATION32"));
    iconLayout->addWidget(m_imgIcon);
    top->addWidget(iconBox);
    auto *texts = new QVBoxLayout();
    const QString platform = KVEnvironment::GetTargetPlatform();
    m_lblApp = new QLabel(ProductLine(app->ProductName(), app->ProductVersion(), platform), this);
    m_lblApp->setObjectName(QStringLiteral("lblApp"));
    QFont bold = m_lblApp->font();
    bold.setBold(true);
    m_lblApp->setFont(bold);
    texts->addWidget(m_lblApp);
    auto *notice = new QLabel(QStringLiteral("Este programa é protegido pelas leis de direitos autorais. A reprodução "
                                             "ou distribuição não autorizada deste programa, ou de qualquer parte "
                                             "dele, é proibida."),
                              this);
    // Without wrapping, the notice would ask for the width of its whole text on one line.
    notice->setWordWrap(true);
    texts->addWidget(notice);
    texts->addStretch(1);
    top->addLayout(texts, 1);
    root->addLayout(top);
    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    root->addWidget(bevel);
    auto *buttons = new QHBoxLayout();
    m_btnInfo = new QPushButton(QStringLiteral("&Inf. do Sistema..."), this);
    m_btnInfo->setObjectName(QStringLiteral("btnInfo"));
    m_btnSupport = new QPushButton(QStringLiteral("&Suporte Técnico..."), this);
    m_btnSupport->setObjectName(QStringLiteral("btnSupport"));
    m_btnOk = new QPushButton(QStringLiteral("&OK"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    buttons->addWidget(m_btnInfo);
    buttons->addWidget(m_btnSupport);
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    // Keeps the buttons from answering Enter by themselves, as auto-default buttons in a dialog
    // do.
    for (QPushButton *b : {m_btnInfo, m_btnSupport, m_btnOk})
        b->setAutoDefault(false);
    // Decided once, while the box is built: a handler set later does not enable the button of a
    // box already open.
    m_btnSupport->setEnabled(static_cast<bool>(supportHandler()));
    root->addLayout(buttons);
    connect(m_btnOk, &QPushButton::clicked, this, &TKVfrmAbout::btnOkClick);
    connect(m_btnInfo, &QPushButton::clicked, this, &TKVfrmAbout::btnInfoClick);
    connect(m_btnSupport, &QPushButton::clicked, this, &TKVfrmAbout::btnSupportClick);
    resize(460, 200);
}

void TKVfrmAbout::btnOkClick() { done(KVModalResult::mrOk); }

void TKVfrmAbout::btnInfoClick()
{
    // qVersion names the Qt library in use at run time, which can differ from the one the program
    // was compiled with.
    KVWindows::MessageBox(QStringLiteral("Sistema operacional: ") + QSysInfo::prettyProductName() +
                              QStringLiteral("\r\nArquitetura: ") + QSysInfo::currentCpuArchitecture() +
                              QStringLiteral("\r\nNúcleo: ") + QSysInfo::kernelType() + QLatin1Char(' ') +
                              QSysInfo::kernelVersion() + QStringLiteral("\r\nQt: ") + QLatin1String(qVersion()),
                          QStringLiteral("Informações do Sistema"),
                          0x40);
}

void TKVfrmAbout::btnSupportClick()
{
    // Tested again because the handler may have been emptied since the button was enabled, and
    // calling an empty std::function throws.
    if (supportHandler())
        supportHandler()();
}
