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
std::function<void()> &supportHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void TKVfrmAbout::SetSupportHandler(std::function<void()> handler)
{
    supportHandler() = std::move(handler);
}

QString TKVfrmAbout::ProductLine(const QString &productName, const QString &version, const QString &platform)
{
    return productName + QStringLiteral(" (") + version + QLatin1Char(' ') + platform + QLatin1Char(')');
}

TKVfrmAbout::TKVfrmAbout(TKVApplication *app, QWidget *parent) : TKVfrmForm(parent)
{
    if (!app)
        app = TKVApplication::GetInstance();
    setWindowTitle(QStringLiteral("Sobre o ") + app->ProductName());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout();
    auto *iconBox = new QFrame(this);
    iconBox->setFrameShape(QFrame::StyledPanel);
    auto *iconLayout = new QVBoxLayout(iconBox);
    imgIcon = new QLabel(iconBox);
    KVRes::PrepareImage(imgIcon);
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        imgIcon->setPixmap(icon.pixmap(48, 48));
    else
        KVRes::GetImage32(imgIcon, QStringLiteral("KV_INFORMATION32"));
    iconLayout->addWidget(imgIcon);
    top->addWidget(iconBox);
    auto *texts = new QVBoxLayout();
    const QString platform = KVEnvironment::GetTargetPlatform();
    lblApp = new QLabel(ProductLine(app->ProductName(), app->ProductVersion(), platform), this);
    QFont bold = lblApp->font();
    bold.setBold(true);
    lblApp->setFont(bold);
    texts->addWidget(lblApp);
    auto *notice = new QLabel(QStringLiteral("Este programa é protegido pelas leis de direitos autorais. A reprodução "
                                             "ou distribuição não autorizada deste programa, ou de qualquer parte "
                                             "dele, é proibida."),
                              this);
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
    btnInfo = new QPushButton(QStringLiteral("&Inf. do Sistema..."), this);
    btnSupport = new QPushButton(QStringLiteral("&Suporte Técnico..."), this);
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    buttons->addWidget(btnInfo);
    buttons->addWidget(btnSupport);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    for (QPushButton *b : {btnInfo, btnSupport, btnOk})
        b->setAutoDefault(false);
    btnSupport->setEnabled(static_cast<bool>(supportHandler()));
    root->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TKVfrmAbout::btnOkClick);
    connect(btnInfo, &QPushButton::clicked, this, &TKVfrmAbout::btnInfoClick);
    connect(btnSupport, &QPushButton::clicked, this, &TKVfrmAbout::btnSupportClick);
    resize(460, 200);
}

void TKVfrmAbout::btnOkClick()
{
    done(KVModalResult::mrOk);
}

void TKVfrmAbout::btnInfoClick()
{
    KVWindows::MessageBox(QStringLiteral("Sistema operacional: ") + QSysInfo::prettyProductName() +
                              QStringLiteral("\r\nArquitetura: ") + QSysInfo::currentCpuArchitecture() +
                              QStringLiteral("\r\nNúcleo: ") + QSysInfo::kernelType() + QLatin1Char(' ') +
                              QSysInfo::kernelVersion() + QStringLiteral("\r\nQt: ") + QLatin1String(qVersion()),
                          QStringLiteral("Informações do Sistema"), 0x40);
}

void TKVfrmAbout::btnSupportClick()
{
    if (supportHandler())
        supportHandler()();
}
