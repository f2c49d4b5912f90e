/*
 * Shows a start page in a text view, preferring one fetched over HTTPS and falling back to a
 * built-in one. The first show or a reload calls CarregarPaginaRemota, which stores a TFetch in
 * m_pending, runs the transfer on a detached thread and starts a timer. The thread posts its
 * result to the user-interface thread, where remoteArrived takes it. m_pending is the one attempt
 * still awaited: an answer, the timeout or the built-in page clears it, and the result of another
 * attempt is dropped.
 */
#include "shell/ui/main/zq_frm_pagina_inicial.h"

#include "framework/net/kv_net_curl.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_resource_manager.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {
// The site gets this long before the built-in page is shown.
constexpr int kLimiteMs = 4000;

// The page's text: UTF-8 unless the answer names another charset we can read.
QString decodePage(const QByteArray &body, const QString &contentType)
{
    // With text/html; charset="windows-1252"; x=1 the +8 skips "charset=", the cut at the next
    // semicolon leaves the quoted name, and removing the quotes gives windows-1252.
    const qsizetype at = contentType.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        const QString charset =
            contentType.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed().remove(QLatin1Char('"'));
        if (charset.compare(QLatin1String("windows-1252"), Qt::CaseInsensitive) == 0 ||
            charset.compare(QLatin1String("iso-8859-1"), Qt::CaseInsensitive) == 0)
            return KVAnsi::Decode(body);
    }
    // A missing or different charset ends here; fromUtf8 puts replacement characters for invalid
    // bytes instead of failing.
    return QString::fromUtf8(body);
}
} // namespace

// One remote attempt, shared with the thread that fetches it; the window may be gone
// (or have given up) by the time it ends.
struct TZQFrmPaginaInicial::TFetch {
    QString url;
    std::atomic<bool> done{false};
    // The thread writes the result fields before it posts the queued call, and remoteArrived reads
    // them only from that call, so they need no lock.
    bool ok = false;
    QByteArray body;
    QString contentType;
    // Set and read on the user-interface thread only.
    QPointer<TZQFrmPaginaInicial> owner;
};

TZQFrmPaginaInicial::TZQFrmPaginaInicial(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Página Inicial"));
    resize(800, 600);
    m_primeiroAcesso = true;
    m_zqPaginaInicial = std::make_unique<TZQPaginaInicial>();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_barManager = new QToolBar(this);
    m_barManager->setObjectName(u"barManager"_s);
    KVWindows::SetDefaultBarManagerConfigure(m_barManager);
    m_alReload = new QAction(QStringLiteral("Recarregar"), this);
    m_alReload->setObjectName(u"alReload"_s);
    m_alReload->setToolTip(QStringLiteral("Recarregar"));
    TKVImageList images;
    images.SetSize(16, 16);
    TKVResourceManager resources;
    resources.SetImageList(&images);
    m_alReload->setIcon(images.Icon(resources.AddImage(QStringLiteral("KV_Synchronize16"))));
    m_barManager->addAction(m_alReload);
    layout->addWidget(m_barManager);

    m_webBrowser = new QTextBrowser(this);
    m_webBrowser->setObjectName(u"webBrowser"_s);
    // Links are never followed inside the program.
    m_webBrowser->setOpenLinks(false);
    m_webBrowser->setOpenExternalLinks(false);
    layout->addWidget(m_webBrowser, 1);

    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, &TZQFrmPaginaInicial::tempoEsgotado);
    connect(m_alReload, &QAction::triggered, this, &TZQFrmPaginaInicial::alReloadExecute);
    connect(m_webBrowser, &QTextBrowser::anchorClicked, this, &TZQFrmPaginaInicial::WebBrowserBeforeNavigate2);
}

// The thread is not stopped: it keeps its own reference to the TFetch, and owner turns null with
// the window, so the posted call then does nothing.
TZQFrmPaginaInicial::~TZQFrmPaginaInicial() { m_pending.reset(); }

void TZQFrmPaginaInicial::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    // A window hidden and shown again keeps its page; only the reload action fetches anew.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_loadedPage = false;
    if (!TKVWeb::IsInternetConnected() || !CarregarPaginaRemota())
        CarregarPaginaLocal();
}

bool TZQFrmPaginaInicial::CarregarPaginaRemota()
{
    // Cleared first, because CarregarPaginaLocal returns at once while it is set and a failed
    // reload could not bring the built-in page back.
    FcarregouErro = false;
    m_endereco = m_zqPaginaInicial->GetEnderecoRemoto();
    if (m_endereco.isEmpty())
        return false;
    auto fetch = std::make_shared<TFetch>();
    fetch->url = m_endereco;
    fetch->owner = this;
    // Replacing m_pending makes a fetch still running from an earlier call stale, since
    // remoteArrived compares the pointers.
    m_pending = fetch;
    // The thread captures the shared TFetch and never this, so the window may be destroyed during
    // the transfer.
    std::thread([fetch] {
        KVNetCurl::TTransfer transfer;
        transfer.SetURL(fetch->url);
        transfer.SetTimeouts(kLimiteMs, kLimiteMs * 2);
        // Applies to the first address and to redirects alike: any other protocol makes Perform
        // fail, which leads to the built-in page.
        curl_easy_setopt(transfer.handle(), CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(transfer.handle(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(transfer.handle(), CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(transfer.handle(), CURLOPT_MAXREDIRS, 5L);
        // The whole transfer ends after 12000 ms (4000 * 3) at most, although the window stops
        // waiting after 4000 ms.
        curl_easy_setopt(transfer.handle(), CURLOPT_TIMEOUT_MS, long(kLimiteMs * 3));
        fetch->ok = transfer.Perform() && transfer.Status() >= 200 && transfer.Status() < 300;
        if (fetch->ok) {
            fetch->body = transfer.Body();
            for (const auto &[name, value] : transfer.Headers())
                if (name.compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0)
                    fetch->contentType = value;
        }
        fetch->done = true;
        // Posted to the application object and not to the window, because owner may be examined
        // only on the user-interface thread.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [fetch] {
                    if (fetch->owner)
                        fetch->owner->remoteArrived(fetch);
                },
                Qt::QueuedConnection);
    }).detach();
    // Starting a timer that already runs restarts it, so a reload gets the full wait.
    m_timeout->start(kLimiteMs);
    return true;
}

void TZQFrmPaginaInicial::remoteArrived(const std::shared_ptr<TFetch> &fetch)
{
    // A late answer of an attempt already given up is dropped.
    if (fetch != m_pending)
        return;
    m_pending.reset();
    m_timeout->stop();
    if (!fetch->ok) {
        CarregarPaginaLocal();
        return;
    }
    m_primeiroAcesso = false;
    m_webBrowser->setHtml(decodePage(fetch->body, fetch->contentType));
    m_loadedPage = true;
    Q_EMIT PaginaExibida();
}

void TZQFrmPaginaInicial::tempoEsgotado()
{
    if (!m_pending)
        return;
    // From here on the late answer no longer equals m_pending and is ignored.
    m_pending.reset();
    CarregarPaginaLocal();
}

void TZQFrmPaginaInicial::CarregarPaginaLocal()
{
    if (FcarregouErro)
        return;
    m_pending.reset();
    m_timeout->stop();
    // The built-in page goes through the same code page as the original bytes.
    m_webBrowser->setHtml(KVAnsi::Decode(KVAnsi::Encode(m_zqPaginaInicial->GetHTMLDEfault())));
    FcarregouErro = true;
    // Keeps WebBrowserBeforeNavigate2 from opening links of the built-in page.
    m_loadedPage = false;
    Q_EMIT PaginaExibida();
}

void TZQFrmPaginaInicial::WebBrowserBeforeNavigate2(const QUrl &url)
{
    m_primeiroAcesso = false;
    if (!m_loadedPage)
        return;
    // A relative link takes its scheme from the page's address; anything that does not end up as
    // http or https, such as file or mailto, is ignored.
    const QString scheme = QUrl(m_endereco).resolved(url).scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return;
    try {
        TKVWeb::OpenURL(QUrl(m_endereco).resolved(url).toString());
    } catch (const EKVError &) {
        // Without a browser opener the link simply does nothing.
    }
}

void TZQFrmPaginaInicial::alReloadExecute()
{
    // Links stay inactive from here until a remote page has arrived.
    m_loadedPage = false;
    if (!CarregarPaginaRemota()) {
        FcarregouErro = false;
        CarregarPaginaLocal();
    }
}
