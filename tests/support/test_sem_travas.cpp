/*
 * Builds a BPF program and installs it as a seccomp filter, so that file lock requests fail with
 * ENOLCK while other system calls pass. The order of the instructions matters, because the jumps
 * count them. An installed filter cannot be removed.
 */
#include "tests/support/test_sem_travas.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace diops::test {

namespace {

#if defined(__x86_64__)
constexpr unsigned kArquitetura = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArquitetura = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArquitetura = 0;
#endif

sock_filter carregar(unsigned offset) { return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset); }
sock_filter responder(unsigned resposta) { return BPF_STMT(BPF_RET | BPF_K, resposta); }
// Goes on to the next instruction when the value loaded is v, skips one otherwise.
sock_filter seIgual(unsigned v) { return BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, v, 0, 1); }

} // namespace

bool RecusarTravas(QString *motivo)
{
    if (kArquitetura == 0) {
        *motivo = QStringLiteral("no system-call filter written for this processor");
        return false;
    }
    // The low 16 bits of a seccomp answer carry the errno that the refused call reports.
    const unsigned recusa = SECCOMP_RET_ERRNO | (ENOLCK & SECCOMP_RET_DATA);
    // Call numbers differ between architectures, so the architecture is compared first and a
    // foreign one is let through. Offsets 1, 0 skip the next answer on a match, the reverse of
    // seIgual.
    std::vector<sock_filter> filtro{carregar(offsetof(seccomp_data, arch)),
                                    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArquitetura, 1, 0),
                                    responder(SECCOMP_RET_ALLOW),
                                    carregar(offsetof(seccomp_data, nr)),
                                    seIgual(SYS_flock),
                                    responder(recusa),
                                    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fcntl, 1, 0),
                                    responder(SECCOMP_RET_ALLOW),
                                    carregar(offsetof(seccomp_data, args[1]))};
    // The command stays loaded, so each pair tests the same value and falls to the next when it
    // differs.
    for (const unsigned comando : {F_GETLK, F_SETLK, F_SETLKW, F_OFD_GETLK, F_OFD_SETLK, F_OFD_SETLKW}) {
        filtro.push_back(seIgual(comando));
        filtro.push_back(responder(recusa));
    }
    filtro.push_back(responder(SECCOMP_RET_ALLOW));
    const sock_fprog programa{static_cast<unsigned short>(filtro.size()), filtro.data()};
    // An unprivileged process may install a filter only after no_new_privs is set; TSYNC extends
    // it to threads already running.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &programa) != 0) {
        *motivo = QStringLiteral("seccomp: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace diops::test
