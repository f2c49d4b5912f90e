/*
 * Sends a filing through the regulator's Java client, run inside this process by a Java machine
 * loaded at run time and driven over JNI. A send checks the client, writes the helper class to
 * disk, creates the machine if there is none yet, then finds the class, sets the proxy, calls the
 * client and turns its reply into a response. The machine and its JNI environment are shared by
 * later sends, which must come from the thread that created them. Errors raised before the calls
 * into Java go to the caller; an EKVError raised during them becomes part of the response.
 */
#include "transmission/java/zq_envia_diops_java.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "transmission/java/zq_java_cliente.h"
#include "transmission/receipt/zq_envia_diops_lib.h"
#include "transmission/receipt/zq_envia_diops_recibo.h"
#include "transmission/settings/zq_transmissao_settings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTime>

#include <dlfcn.h>
#include <jni.h>
#include <langinfo.h>
#include <unistd.h>

namespace {

// The process's one machine; never destroyed.
struct TMaquinaJava {
    // The handle from dlopen. It is kept and not closed, because the machine's code lives in that
    // library.
    void *biblioteca = nullptr;
    JavaVM *vm = nullptr;
    JNIEnv *env = nullptr;
    // The thread that created the machine. A JNIEnv is valid only on its own thread, so
    // EnviarDIOPS compares this with the current one before using env.
    Qt::HANDLE linha = nullptr;
};

// The members stay null until criarMaquinaJava has succeeded, so a null vm means that a machine
// has still to be created.
TMaquinaJava &maquinaJava()
{
    static TMaquinaJava maquina;
    return maquina;
}

QString sistemaOperacionalJava()
{
    return QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

// Does not return, so callers need no exit path of their own after it.
[[noreturn]] void falhaMaquinaJava(const QString &mensagem)
{
    throw EKVError(QStringLiteral("Erro ao tentar utilizar a Máquina Virtual Java:\r\nErro: ") + mensagem +
                   QStringLiteral("\r\nSistema Operacional: ") + sistemaOperacionalJava());
}

QString textoCodigoJNI(jint codigo)
{
    // These are the JNI result codes, from JNI_ERR (-1) to JNI_EINVAL (-6). Another code gives a
    // null text, and the caller's message still shows the number.
    switch (codigo) {
    case -1:
        return QStringLiteral("Unknown error");
    case -2:
        return QStringLiteral("Thread detached from the VM");
    case -3:
        return QStringLiteral("JNI version error");
    case -4:
        return QStringLiteral("Not enough memory");
    case -5:
        return QStringLiteral("VM already created");
    case -6:
        return QStringLiteral("Invalid arguments");
    default:
        return QString();
    }
}

// Java strings are UTF-16 like QString: the text goes across unchanged.
jstring paraJava(JNIEnv *env, const QString &texto)
{
    // The length is in UTF-16 units, as NewString expects. The result is a local reference,
    // released with the send's TQuadroJava.
    return env->NewString(reinterpret_cast<const jchar *>(texto.utf16()), jsize(texto.size()));
}

QString deJava(JNIEnv *env, jstring texto)
{
    // A null Java string becomes a null QString, which the older client's branch then treats like
    // an empty reply.
    if (!texto)
        return QString();
    const jsize tamanho = env->GetStringLength(texto);
    const jchar *chars = env->GetStringChars(texto, nullptr);
    // GetStringChars does not promise a terminating zero, so the length is given. The text is
    // copied here, before the characters are released.
    QString resultado(reinterpret_cast<const QChar *>(chars), tamanho);
    env->ReleaseStringChars(texto, chars);
    return resultado;
}

// Local references of one send, freed when it ends.
struct TQuadroJava {
    // Native code that never returns to Java does not get its local references freed for it, so
    // without a frame they would pile up from send to send. The frame reserves room for 64, and
    // popping it with null carries none of them out.
    explicit TQuadroJava(JNIEnv *e) : env(e) { env->PushLocalFrame(64); }
    ~TQuadroJava() { env->PopLocalFrame(nullptr); }
    JNIEnv *env;
};

// A pending Java exception is cleared and the send fails.
void verificarExcecaoJava(JNIEnv *env)
{
    // Most JNI functions may not be called while an exception is pending, so the check follows
    // directly on a call into Java.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        throw EKVError(QStringLiteral("Ocorreu um erro na comunicação com o WebService da ANS."));
    }
}

// The XML file goes when the send ends, however it ends, unless it is kept.
struct TApagaXMLJava {
    // Both members are references, so the destructor sees the values as they are when the send
    // ends, and the objects behind them must outlive this one.
    const QString &arquivo;
    const bool &manter;
    ~TApagaXMLJava()
    {
        if (!manter && !arquivo.isEmpty())
            QFile::remove(arquivo);
    }
};

// Puts the program's own JNIMain class in the folder that criarMaquinaJava gets on its class path.
// It runs at each send but writes only when the file there differs.
void gravarClasseJNIMain()
{
    const QString pasta = TZQEnviaDIOPSJava::PastaClasses();
    if (!QDir().mkpath(pasta))
        throw EKVError(QStringLiteral("Não foi possível criar a pasta ") + pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Read after the permissions were narrowed, so it shows what really took effect. Classes in
    // this folder run inside the process; it must therefore be a real folder, owned by the current
    // user and not writable by group or others.
    const QFileInfo info(pasta);
    if (info.isSymLink() || info.ownerId() != ::getuid() ||
        (info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        throw EKVError(QStringLiteral("A pasta ") + pasta + QStringLiteral(" pode ser alterada por outros usuários."));

    const QByteArray classe = TZQEnviaDIOPSJava::ClasseJNIMain();
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("JNIMain.class"));
    // A link is not compared even if its target has the right bytes; it is removed below and
    // replaced by a real file.
    if (!QFileInfo(arquivo).isSymLink()) {
        QFile atual(arquivo);
        if (atual.open(QIODevice::ReadOnly) && atual.readAll() == classe)
            return;
    }
    // QSaveFile follows a link and would write to its target, so the old entry goes first.
    QFile::remove(arquivo);
    QSaveFile saida(arquivo);
    // QSaveFile writes a temporary file and renames it on commit, so a failed write leaves no
    // half-written class under the final name.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(classe) != classe.size() || !saida.commit())
        throw EKVError(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") +
                       saida.errorString());
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Loads the Java library, starts the machine and records it. The record is filled in only at the
// end, so after a failure vm is still null and the next send tries again.
void criarMaquinaJava(const TZQJVMRegistry &jvm, const QStringList &classPath)
{
    TMaquinaJava &m = maquinaJava();
    if (!jvm.VersaoSuportada())
        falhaMaquinaJava(jvm.IsInstalled() ? QStringLiteral("A versão do Java instalada (") + jvm.Version() +
                                                 QStringLiteral(") é anterior à 1.8.")
                                           : QStringLiteral("Nenhum Java foi encontrado nesta máquina."));
    // The machine names files in the locale's character set; Qt always uses UTF-8.
    if (QByteArray(nl_langinfo(CODESET)) != "UTF-8")
        qputenv("LC_ALL", "C.UTF-8");

    // RTLD_NOW resolves the library's symbols at once, so a missing one fails here with a message
    // from dlerror and not later in the middle of a send.
    void *biblioteca = dlopen(QFile::encodeName(jvm.DLL()).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca)
        falhaMaquinaJava(QString::fromLocal8Bit(dlerror()));
    using TCriar = jint (*)(JavaVM **, void **, void *);
    // Looked up by name at run time, so this call needs no link to a Java library.
    auto criar = reinterpret_cast<TCriar>(dlsym(biblioteca, "JNI_CreateJavaVM"));
    if (!criar)
        falhaMaquinaJava(QStringLiteral("JNI_CreateJavaVM não encontrado em ") + jvm.DLL());

    // The entries are joined with colons, so a.jar and /x/java give
    // "-Djava.class.path=a.jar:/x/java". The option holds only a pointer into opcao, which must
    // live until the machine has been created.
    QByteArray opcao = "-Djava.class.path=" + QFile::encodeName(classPath.join(QLatin1Char(':')));
    JavaVMOption option{};
    option.optionString = opcao.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_4;
    args.nOptions = 1;
    args.options = &option;
    // An option the machine does not know makes the creation fail instead of being dropped
    // silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM *vm = nullptr;
    JNIEnv *env = nullptr;
    const jint codigo = criar(&vm, reinterpret_cast<void **>(&env), &args);
    // Success is zero and the failures are negative.
    if (codigo < 0)
        falhaMaquinaJava(QStringLiteral("Não foi possível criar uma instância da Maquina Virtual Java.\r\n"
                                        "Desta forma não será possivel transmitir os arquivos gerados.\r\n\r\n"
                                        "Código do Erro: ") +
                         QString::number(codigo) + QStringLiteral(" - ") + textoCodigoJNI(codigo) +
                         QStringLiteral("\r\nSistema Operacional: ") + sistemaOperacionalJava() +
                         QStringLiteral("\r\nJVM: ") + jvm.DLL());
    m.biblioteca = biblioteca;
    m.vm = vm;
    m.env = env;
    m.linha = QThread::currentThreadId();
}

// Takes the name with slashes between packages, as FindClass requires. The folder is used only in
// the error message, since the search follows the machine's class path.
jclass classeJava(JNIEnv *env, const QString &nome, const QString &pasta)
{
    jclass c = env->FindClass(nome.toUtf8().constData());
    if (!c) {
        // A failed FindClass leaves a Java exception pending, which must be gone before JNI is
        // used again.
        env->ExceptionClear();
        throw EKVError(QStringLiteral("Não foi possível encontrar a classe ") + nome +
                       QStringLiteral("\r\n\r\nna pasta: ") + pasta);
    }
    return c;
}

jmethodID metodoJava(JNIEnv *env, jclass c, const char *nome, const char *assinatura, const QString &classe)
{
    // A null class is accepted and ends in the same error as a missing method, so a caller may
    // pass the result of FindClass unchecked; the exception it left is cleared below.
    jmethodID id = c ? env->GetMethodID(c, nome, assinatura) : nullptr;
    if (!id) {
        env->ExceptionClear();
        throw EKVError(QStringLiteral("Não foi possível encontrar o método \"") + QString::fromLatin1(nome) +
                       QStringLiteral("\" da Classe ") + classe);
    }
    return id;
}

QString pacoteJava(const char *setting)
{
    // Trailing slashes are dropped because nomeNoPacote adds its own: "a/b/" becomes "a/b", and
    // class C is then "a/b/C". An empty setting means a class without a package.
    QString pacote = KVString::Trim(KVNetSettings::Value(setting));
    while (pacote.endsWith(QLatin1Char('/')))
        pacote.chop(1);
    return pacote;
}

QString nomeNoPacote(const QString &pacote, const QString &classe)
{
    return pacote.isEmpty() ? classe : pacote + QLatin1Char('/') + classe;
}

} // namespace

bool TZQEnviaDIOPSJava::Disponivel(QString *motivo) const
{
    // The checks run from the general to the particular, so the reason names the first obstacle.
    // The client is examined only once a usable Java has been found.
    QString erro;
    if (!m_jvm.IsInstalled())
        erro = QStringLiteral("Nenhum Java foi encontrado nesta máquina.");
    else if (!m_jvm.VersaoSuportada())
        erro = QStringLiteral("A versão do Java instalada (") + m_jvm.Version() + QStringLiteral(") é anterior à 1.8.");
    else
        erro = TZQJavaCliente().Erro();
    // Written on success too, where it clears whatever text the caller had there.
    if (motivo)
        *motivo = erro;
    return erro.isEmpty();
}

TVersaoClienteJAVA TZQEnviaDIOPSJava::VersaoCliente(const TZQEnviaDIOPSRequest &request)
{
    // A registration filing takes the older client whatever its quarter. Of the others, "201504"
    // takes the older one and "201601" the current one.
    return request.Trimestre < u"201601" || request.TipoXML == XMLCadastral ? vcjAnterior : vcjAtual;
}

QString TZQEnviaDIOPSJava::PastaClasses()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Used when the platform names no data folder.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share/diops");
    return QDir::cleanPath(base + QStringLiteral("/java"));
}

QByteArray TZQEnviaDIOPSJava::ClasseJNIMain()
{
    QFile recurso(QStringLiteral(":/java/JNIMain.class"));
    if (!recurso.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("A classe JNIMain não está no programa."));
    return recurso.readAll();
}

TZQEnviaDIOPSResponse TZQEnviaDIOPSJava::EnviarDIOPS(TZQEnviaDIOPSRequest &request)
{
    // Declared first so that it is destroyed last, and so that the file is also removed when one
    // of the checks below throws.
    const TApagaXMLJava apagar{request.ArquivoXML, ManterArquivoXML};
    const TVersaoClienteJAVA versao = VersaoCliente(request);

    // Before the machine: failures go to the caller.
    const TZQJavaCliente cliente;
    if (!cliente.Valido())
        throw EKVError(cliente.Erro());
    gravarClasseJNIMain();
    const QByteArray cacerts = QFile::encodeName(cliente.Cacerts());
    // Set before the machine is created, because Java code reads the environment through a copy
    // that would not show a later change. A value that already matches is left alone.
    if (qgetenv("ANS_CERT").trimmed() != cacerts)
        qputenv("ANS_CERT", cacerts);
    TMaquinaJava &m = maquinaJava();
    // The class path is fixed when the machine is created, so later sends keep the one from the
    // first. The helper class's folder comes last in it, after the client's own entries.
    if (!m.vm)
        criarMaquinaJava(m_jvm, cliente.ClassPath() << PastaClasses());
    if (m.linha != QThread::currentThreadId())
        throw EKVError(QStringLiteral("A Máquina Virtual Java só pode ser usada pela linha de execução que a criou."));

    JNIEnv *env = m.env;
    TZQEnviaDIOPSResponse response;
    // Turns true only when a reply has been read without a Java exception; the handler at the end
    // uses it to tell a reply of the server from an error of the program.
    bool clienteRespondeu = false;
    try {
        const TQuadroJava quadro(env);
        // Comes before the call into Java because the older client is given a path inside the
        // receipt folder.
        TZQEnviaDiopsLib::GerarPastaRecibo(request);

        const QString pacoteAtual = pacoteJava(ZQTransmissaoSettings::JavaClientePacote);
        // The current client's class is called directly, while the older client is reached through
        // the program's own JNIMain, which has no package.
        const QString nomeClasse = versao == vcjAtual
                                       ? nomeNoPacote(pacoteAtual, QStringLiteral("DiopsFinanceiroClientJNI"))
                                       : QStringLiteral("JNIMain");
        const QString pastaClasse = versao == vcjAtual
                                        ? QDir(cliente.Pasta()).filePath(TZQJavaCliente::ArquivoClienteAtual())
                                        : PastaClasses();
        jclass classe = classeJava(env, nomeClasse, pastaClasse);
        if (versao == vcjAnterior) {
            jfieldID campo = env->GetStaticFieldID(classe, "pacote", "Ljava/lang/String;");
            if (!campo) {
                env->ExceptionClear();
                throw EKVError(QStringLiteral("A classe JNIMain gravada não é a do programa."));
            }
            // JNIMain learns the older client's package from this static field, so it must be set
            // before its methods are called. A class without the field is not the one the program
            // wrote.
            env->SetStaticObjectField(
                classe, campo, paraJava(env, pacoteJava(ZQTransmissaoSettings::JavaClientePacoteAnterior)));
        }
        // AllocObject runs no constructor, so the instance starts with its fields at Java's
        // default values.
        jobject instancia = env->AllocObject(classe);
        verificarExcecaoJava(env);

        const TZQEnviaDIOPSProxy &proxy = request.Proxy;
        if (proxy.UsarProxy) {
            const QString porta = QString::number(proxy.Porta);
            if (versao == vcjAtual) {
                // The proxy method is looked up in DiopsFinanceiroClient but called on the
                // DiopsFinanceiroClientJNI instance, which JNI allows only if the second class
                // derives from the first.
                jclass base = env->FindClass(
                    nomeNoPacote(pacoteAtual, QStringLiteral("DiopsFinanceiroClient")).toUtf8().constData());
                jmethodID ativar = metodoJava(
                    env,
                    base,
                    "ativarProxy",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                    QStringLiteral("JNIMain"));
                // The compiler does not check these arguments against the signature text: four
                // String entries there mean exactly four strings here, the port included. Change
                // the two together.
                env->CallVoidMethod(instancia,
                                    ativar,
                                    paraJava(env, proxy.Servidor),
                                    paraJava(env, porta),
                                    paraJava(env, proxy.Usuario),
                                    paraJava(env, proxy.Senha));
            } else {
                // The older client's method takes five strings, one more than the current one, and
                // so has a signature of its own.
                jmethodID config = metodoJava(
                    env,
                    classe,
                    "configProxy",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                    QStringLiteral("JNIMain"));
                env->CallVoidMethod(instancia,
                                    config,
                                    paraJava(env, proxy.Servidor),
                                    paraJava(env, porta),
                                    paraJava(env, proxy.Usuario),
                                    paraJava(env, proxy.Senha),
                                    paraJava(env, QStringLiteral("Empresa")));
            }
            verificarExcecaoJava(env);
        }

        QString resposta;
        if (versao == vcjAtual) {
            jmethodID enviar = metodoJava(env,
                                          classe,
                                          "enviar",
                                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                          QStringLiteral("DIOPSFinanceiroClientJNI"));
            auto retorno = static_cast<jstring>(env->CallObjectMethod(instancia,
                                                                      enviar,
                                                                      paraJava(env, request.ArquivoXML),
                                                                      paraJava(env, request.UsuarioANS),
                                                                      paraJava(env, request.SenhaANS)));
            // Must come before the reply is read: after an exception the returned value means
            // nothing, and the reply must not count as the server's.
            verificarExcecaoJava(env);
            resposta = deJava(env, retorno);
            clienteRespondeu = true;
            response.Retorno = resposta;
            response.Protocolo = TZQEnviaDiopsLib::ObterProtocolo(resposta);
            // For the current client a protocol number is the proof of acceptance. Without one
            // Enviado stays false, and the reply is raised as an error further down.
            if (!KVString::Trim(response.Protocolo).isEmpty()) {
                request.Protocolo = response.Protocolo;
                response.Enviado = true;
                response.PastaRecibo = request.PastaRecibo;
                TZQEnviaDiopsLib::GerarRecibo(request, response);
            }
        } else {
            // A range test, so it depends on the order of the enumerators: a type declared between
            // these two would count as financial too.
            const bool financeiro = request.TipoXML >= XMLFinanceiroAte2015 && request.TipoXML <= XMLFinanceiro2018;
            const QString tipo = financeiro ? QStringLiteral("Financeiro") : QStringLiteral("Cadastral");
            jmethodID send = metodoJava(
                env,
                classe,
                "send",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                QStringLiteral("DIOPSFinanceiroClientJNI"));
            // Ends in a slash: the receipt folder "/r" gives "/r/Recibo/".
            const QString pastaRecibo = QDir(request.PastaRecibo).filePath(QStringLiteral("Recibo")) + QLatin1Char('/');
            auto retorno = static_cast<jstring>(env->CallObjectMethod(instancia,
                                                                      send,
                                                                      paraJava(env, pastaRecibo),
                                                                      paraJava(env, request.ArquivoXML),
                                                                      paraJava(env, tipo),
                                                                      paraJava(env, request.SenhaANS)));
            verificarExcecaoJava(env);
            resposta = deJava(env, retorno);
            clienteRespondeu = true;
            // The older client reports the other way round: an empty reply means success and any
            // text is the reason for failure. The success message is therefore composed here, with
            // the local date and time.
            if (resposta.isEmpty()) {
                const QLocale local;
                response.Retorno = QStringLiteral("O DIOPS ") + tipo + QStringLiteral(" foi recebido com sucesso em ") +
                                   local.toString(QDate::currentDate(), QLocale::ShortFormat) + QLatin1Char('\n') +
                                   local.toString(QTime::currentTime(), QLocale::LongFormat) +
                                   QStringLiteral(". Acompanhe seu processamento no site da ANS.");
                response.Enviado = true;
                response.PastaRecibo = request.PastaRecibo;
                TZQEnviaDIOPSRecibo recibo;
                // This client returns no receipt, so the file is looked up in the receipt folder
                // by filing type and its text is read into the response.
                response.ArquivoRecibo = recibo.ObterUltimoArquivoGerado(request.PastaRecibo, request.TipoXML);
                recibo.LerArquivo(response.ArquivoRecibo);
                response.TextoRecibo = recibo.TextoRecibo;
            } else {
                response.Retorno = resposta;
            }
        }
        response.OrigemRetorno = TZQOrigemRetorno::Servidor;
        // A refusal is raised as an error so that it passes through the same handler as the
        // others, which puts the cause in Retorno in place of the raw reply.
        if (!response.Enviado)
            throw EKVError(TZQEnviaDiopsLib::ObterCausaErroANS(resposta));
    } catch (const EKVError &e) {
        // With a missing class nothing has replied, so the origin is Programa; a refusal arrives
        // after a reply and gives Servidor. A text recognised as a connection failure gives
        // Conexao in either case.
        response.Retorno = e.message();
        // The client's text is the server's reply unless it reports a connection that failed.
        response.OrigemRetorno = TZQEnviaDiopsLib::EhFalhaDeConexao(e.message()) ? TZQOrigemRetorno::Conexao
                                 : clienteRespondeu                              ? TZQOrigemRetorno::Servidor
                                                                                 : TZQOrigemRetorno::Programa;
    }
    return response;
}
