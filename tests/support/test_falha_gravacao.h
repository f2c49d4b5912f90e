#pragma once
// Writes that fail under an operation, as a full disk or a file that turned read-only
// make them fail. Each fault is set up in a child copy of the test program (it changes
// the whole process for good); the parent then reopens the file and looks at it.
#include "framework/files/kv_patterns.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

class TKVConnection;

namespace diops::test {

enum class TFalhaGravacao {
    DiscoCheio,       // the file cannot grow: writes past its current end fail (EFBIG)
    GravacaoRecusada, // the open file turned unwritable: every write to it fails (EFBIG)
    SomenteLeitura,   // the file's folder is mounted read-only (a private mount namespace)
};

// The fault's name in a child's environment ("cheio", "recusada", "leitura") and back.
QString NomeFalha(TFalhaGravacao falha);
TFalhaGravacao FalhaDeNome(const QString &nome);

// In the child: sets the fault up for the database file. The two write faults are set
// after the file was opened (a limit on the size of every file the process writes: the
// engine's other files are small), the read-only mount before it is opened (the engine
// then refuses to open it). False, with the reason, when the system does not allow it.
bool ProvocarFalha(TFalhaGravacao falha, const QString &arquivo, QString *motivo);

// An observer of an operation that does one thing, once, at the operation's n-th notice
// that passes the filter (every notice without one): where a child sets a fault up, or
// stops, in the middle of the work.
class TAcaoNaNotificacao : public IObserver {
public:
    TAcaoNaNotificacao(int n, std::function<void()> acao, std::function<bool(TSubject *)> filtro = {})
        : m_n(n), m_acao(std::move(acao)), m_filtro(std::move(filtro))
    {
    }
    void Update(TSubject *subject) override
    {
        if (m_feita || (m_filtro && !m_filtro(subject)) || ++m_vistas != m_n)
            return;
        m_feita = true;
        m_acao();
    }
    bool UserCanceled() override { return false; }

private:
    int m_n;
    std::function<void()> m_acao;
    std::function<bool(TSubject *)> m_filtro;
    int m_vistas = 0;
    bool m_feita = false;
};

// In the child: the folder becomes a small disk of its own (a tmpfs of that many bytes
// in a mount namespace of this process), so that writes past its room fail with ENOSPC
// as on a full disk. False, with the reason, when the system does not allow it.
bool MontarDiscoPequeno(const QString &pasta, qint64 bytes, QString *motivo);

// In the child: the case's fault where a child of a write test sets it before its
// operation: a read-only folder before the database is opened (antesDeAbrir), a write
// fault once it is open unless the fault comes in the middle (noMeio). False, after
// telling the parent why, when the system refused.
bool ProvocarFalhaDoFilho(TFalhaGravacao falha, const QString &banco, bool noMeio, bool antesDeAbrir);
// The same fault set up in the middle of the operation (by an observer), telling the
// parent when the system refused.
std::function<void()> AcaoDeFalha(TFalhaGravacao falha, const QString &banco);

// What a child run of the test program gave.
struct TResultadoFilho {
    bool terminou = false; // it ended by itself (no crash, no kill)
    int codigo = -1;       // its exit code
    QByteArray saida;      // its standard output
    QByteArray erros;      // its standard error
};

// Another Unix user for a child: its user and group ids, and the groups it belongs to
// besides. Only a test run by the administrator can start one.
struct TOutroUsuario {
    unsigned uid = 0;
    unsigned gid = 0;
    QList<unsigned> grupos;
};
// Whether this test program may start children as another user (it runs as root).
bool PodeUsarOutroUsuario();

// Runs this test program's tests matching filtro as a child, with the variables added to
// its environment (a shard of the parent does not restrict it), waiting up to two minutes;
// as another user when one is given (its environment then names no folder of this user's).
TResultadoFilho
RodarFilho(const QString &filtro, const QMap<QString, QString> &variaveis, const TOutroUsuario *usuario = nullptr);

// A child copy of this test program running one test that stays alive until it is told
// to end (its input closed) or, at the end of the object, killed.
class TFilhoVivo {
public:
    TFilhoVivo(const QString &filtro, const QMap<QString, QString> &variaveis, const TOutroUsuario *usuario = nullptr);
    ~TFilhoVivo();
    TFilhoVivo(const TFilhoVivo &) = delete;
    TFilhoVivo &operator=(const TFilhoVivo &) = delete;
    // Waits (up to two minutes) for the child's line with that mark; its text, or null
    // when the child ended first.
    QString Esperar(const QString &marca);
    // Closes its input and waits for its end; what it wrote.
    TResultadoFilho Encerrar();
    qint64 Pid() const { return m_processo.processId(); }
    // Sends the signal to the running child only; false when it has ended or was not sent.
    bool Sinalizar(int sinal);
    QProcess &Processo() { return m_processo; }

private:
    QProcess m_processo;
    QByteArray m_saida;
};
// In the child: waits until the parent closes its input (two minutes at most).
void EsperarPai();

// In the child: prints "marca: texto" on a line of its own (line breaks kept as "\\n").
void DizerAoPai(const QString &marca, const QString &texto);
// In the child: the other copy of the program. Opens the database as "default" as the
// program does and says "PRONTO" with its process id; says "ERRO" with the message and
// gives null when the open was refused.
TKVConnection *AbrirComoOutraCopia(const QString &banco);
// In the parent: the text of the child's line with that mark; null when there is none.
QString LinhaDoFilho(const QByteArray &saida, const QString &marca);

// The child's environment: the database file, the file to import, the fault, and whether
// it is set in the middle of the operation's transaction instead of at its start.
inline constexpr char kFilhoBanco[] = "DIOPS_TESTE_FILHO_BANCO";
inline constexpr char kFilhoArquivo[] = "DIOPS_TESTE_FILHO_ARQUIVO";
inline constexpr char kFilhoFalha[] = "DIOPS_TESTE_FILHO_FALHA";
inline constexpr char kFilhoNoMeio[] = "DIOPS_TESTE_FILHO_NO_MEIO";

// Every import meets the same four faults: a full disk, writes refused from the start and
// in the middle of its transaction, and a read-only folder.
struct TCasoFalha {
    TFalhaGravacao falha;
    bool noMeio;
};
inline constexpr TCasoFalha kCasosDeFalha[] = {{TFalhaGravacao::DiscoCheio, false},
                                               {TFalhaGravacao::GravacaoRecusada, false},
                                               {TFalhaGravacao::GravacaoRecusada, true},
                                               {TFalhaGravacao::SomenteLeitura, false}};
QString NomeCaso(const TCasoFalha &caso);

// Runs the child test filtro under the case on banco with arquivo, and checks what every
// case must show: the child ended by itself, reported no success, and its error begins
// with one of inicios and carries the engine's text. False when the fault could not be
// set up: for want of a privilege the machine does not give (a read-only mount as an
// ordinary user), the test is marked skipped with the reason, and goes on with its other
// cases; for any other reason, a failure is added.
bool RodarCasoDeFalha(const QString &filtro,
                      const TCasoFalha &caso,
                      const QString &banco,
                      const QString &arquivo,
                      const QStringList &inicios);

} // namespace diops::test
