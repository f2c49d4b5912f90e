#include "framework/system/kv_stop_signals.h"

#include "framework/system/kv_system_environment.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

int g_stopPipe[2] = {-1, -1};

sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

void stopSignalArrived(int signal)
{
    const unsigned char c = static_cast<unsigned char>(signal);
    [[maybe_unused]] const auto n = ::write(g_stopPipe[1], &c, 1);
}

// Waits for a byte on the pipe for up to timeout milliseconds (-1: for ever); the signal
// number, or 0 when none came.
int stopNextSignal(int timeout)
{
    pollfd p{g_stopPipe[0], POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, timeout);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return 0;
        unsigned char c = 0;
        if (::read(g_stopPipe[0], &c, 1) == 1)
            return c;
    }
}

// Runs apart from the interface thread, which may be busy for a long time: the request
// reaches it as a queued call that whichever loop runs there carries out.
void stopWatch(int grace)
{
    // This thread alone takes the signals.
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    const int first = stopNextSignal(-1);
    if (first == 0)
        return;
    KVEnvironment::PedirEncerramento();
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(grace);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || stopNextSignal(static_cast<int>(left.count())) != 0)
            break;
    }
    ::_exit(128 + first);
}

} // namespace

namespace KVStopSignals {

void Reservar()
{
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A program started from here would keep both blocked for its whole run.
    pthread_atfork(nullptr, nullptr, [] { DevolverAoFilho(); });
}

void DevolverAoFilho()
{
    const sigset_t set = stopSignals();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

bool Install(int graceMilliseconds)
{
    const bool first = g_stopPipe[0] < 0;
    if (first) {
        if (::pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        // The reading end waits in poll(); only the writing end must never block a handler.
        ::fcntl(g_stopPipe[0], F_SETFL, ::fcntl(g_stopPipe[0], F_GETFL) & ~O_NONBLOCK);
    }
    // Put in again when called again: something started meanwhile put its own in.
    struct sigaction sa {};
    sa.sa_handler = stopSignalArrived;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    if (sigaction(SIGTERM, &sa, nullptr) != 0 || sigaction(SIGINT, &sa, nullptr) != 0)
        return false;
    if (first)
        std::thread(stopWatch, graceMilliseconds).detach();
    return true;
}

} // namespace KVStopSignals
