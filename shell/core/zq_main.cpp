/*
 * Chooses, opens, checks, copies and closes the program's database file and keeps the ini file
 * that remembers its path. The methods hand the path on through the application variable
 * KVAppVars::NomeBancoDados: LerINI fills it from the command line or the ini file, NovoArquivo
 * and AbrirArquivo replace it, and AbrirBancoDados opens what it holds. So LerINI comes first, and
 * choosing a file opens nothing by itself. BancoPertenceAPP and LerTema read from the database
 * once it is open. Failures leave as EKVError with a text for the user, or are shown here and
 * returned as false, depending on the method.
 */
#include "shell/core/zq_main.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_database_lock.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_atomic_file.h"
#include "framework/files/kv_io.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "database/kv_backup.h"
#include "database/kv_database_file.h"
#include "database/shell_database_services.h"
#include "database/zq_backup_lib.h"
#include "database/zq_database_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <utility>

namespace {

const QString kBr = QStringLiteral("\r\n");

// The folder set by SetPastaPrograma, empty when none is set. A static inside a function is built
// on first use, so it is ready even for a caller that runs during static initialisation.
QString &pastaProgramaFixa()
{
    static QString folder;
    return folder;
}

// Two different states: nullopt means that LerINI() takes the process's own arguments, while an
// empty list stands for a command line without a database file.
std::optional<QStringList> &parametrosFixos()
{
    static std::optional<QStringList> parametros;
    return parametros;
}

TKVApplication *app() { return TKVApplication::GetInstance(); }

// An unset variable reads as empty text, so callers test one condition for both cases.
QString varTexto(const QString &name) { return app()->HasVar(name) ? app()->GetVar(name).toString() : QString(); }

// Comes without its dot: the callers add the dot themselves or compare it with
// QFileInfo::suffix(), which has none either.
QString extensaoBanco() { return TZQAppInfo().DBInfo()->DBDefaultExtension(); }

// The separators are converted before the ending is tested: on Windows both "C:\Dados" and
// "C:\Dados\" give "C:/Dados/". Callers append a file name directly to the result. Empty text
// would become "/", the root, so it must not be passed.
QString comBarra(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

int aviso(const QString &text, const QString &caption)
{
    return KVUserInterface::Current().MessageBox(text, caption, KVMsg::OK | KVMsg::IconWarning);
}

// Callers test the result for null before they use it.
TKVConnection *conexaoPadrao() { return TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default")); }

} // namespace

// ---------------------------------------------------------------- TBD

bool TBD::SalvarComo(QString &DatabaseName)
{
    // The order matters: the questions and refusals come first, while the database is still open,
    // and the connection is closed only when the copy is about to start.
    const QString atual = varTexto(KVAppVars::NomeBancoDados);
    const QFileInfo atualInfo(atual);
    // Carries its dot, unlike extensaoBanco(): "base.foltrad" gives ".foltrad" and the filter
    // "*.foltrad". It stays empty when the open file has no suffix.
    const QString extensao = atualInfo.suffix().isEmpty() ? QString() : QLatin1Char('.') + atualInfo.suffix();
    const QString filtro = app()->ProductName() + QStringLiteral("|*") + extensao +
                           QStringLiteral("|Todos Arquivos|*.*");
    QString nome = KVUserInterface::Current().SaveDialog(
        filtro, extensao, atualInfo.absolutePath(), QString(), QString());
    if (nome.trimmed().isEmpty())
        return false;
    // Only the file names are compared, without their folders, so the same name in another folder
    // is refused too.
    if (KVString::Equals(QFileInfo(nome).fileName(), atualInfo.fileName()))
        throw EKVError(
            QStringLiteral("Não é possível salvar o banco de dados pois já existe um salvo com o mesmo nome"));
    if (QFileInfo(nome).suffix().isEmpty())
        nome += extensao;

    const QString falha = QStringLiteral("Erro ao tentar salvar o banco de dados em \"") +
                          QDir::toNativeSeparators(nome) + QStringLiteral("\".");
    // Needed again now that the extension is complete: "base" typed beside an open "base.foltrad"
    // passes the name test above and becomes the open file only here.
    if (ZQDatabaseChoice::SameFile(nome, atual))
        throw EKVError(falha + kBr + QStringLiteral("O arquivo escolhido é o próprio banco de dados aberto."));
    // The engine keeps pages of an open file in memory: copying it while attached could
    // give a file that does not open. The copy is made from the closed file, held so that
    // no other copy or program attaches it meanwhile. Taken while this copy still has it
    // open: a maintenance elsewhere refuses it before anything is closed.
    const TKVDatabaseWorkLock trava(atual);
    if (!trava.Permite())
        throw EKVError(falha + kBr + trava.Reason());
    // A destination that another copy or program has open is never replaced under it.
    if (ZQDatabaseChoice::InUseByAnotherCopy(nome))
        throw EKVError(falha + kBr + ZQDatabaseChoice::InUseNotice(nome) + kBr +
                       QStringLiteral("O arquivo não foi substituído."));
    TKVConnection *conn = conexaoPadrao();
    // Remembered so that a failure reopens only what was open before. After a successful copy
    // nothing here opens the connection again: that is left to the caller.
    const bool estavaAberto = conn && conn->Connected();
    if (conn)
        conn->Close();
    // Both holds live inside this block, so unwinding destroys them before the handler runs and
    // the file is no longer held by them when the connection is reopened. The work lock above
    // lasts until the method ends.
    try {
        const TKVDatabaseFileHold origem(atual);
        origem.Require(falha);
        // Written beside the destination and put in its place whole; an existing
        // destination is held from here on.
        TKVNewDatabaseFile copia(nome, falha);
        TKVDatabaseFile::CopiarConteudo(atual, copia.FileName(), falha);
        copia.PutInPlace();
    } catch (const std::exception &) {
        if (estavaAberto) {
            try {
                conn->Open();
            } catch (const std::exception &) {
                // The copy's failure below is what the user needs to read.
            }
        }
        // Raises the copy's own exception again, even when the reopening failed as well, because
        // the inner handler has already finished with its own.
        throw;
    }
    // Set only on success: after a cancel or an error the caller's text is unchanged. The variable
    // NomeBancoDados still names the original file.
    DatabaseName = nome;
    return true;
}

// ---------------------------------------------------------------- TZQMain

TZQMain::TZQMain() : m_ini(new TINI), m_bd(new TBD) {}

// The two parts are owned through raw pointers; the deleted copy operations keep two objects from
// freeing the same ones.
TZQMain::~TZQMain()
{
    delete m_ini;
    delete m_bd;
}

// Worked out anew on each call, first match wins: the folder that was set, the executable's folder
// if writable, the user's data folder. The names of the database and the ini file derive from it,
// so a changed folder moves both defaults.
QString TZQMain::GetPastaPrograma()
{
    if (!pastaProgramaFixa().isEmpty())
        return comBarra(pastaProgramaFixa());
    const QString exe = QCoreApplication::applicationDirPath();
    // applicationDirPath() is empty while no application object exists; the test keeps that from
    // being taken as a folder.
    if (!exe.isEmpty() && QFileInfo(exe).isWritable())
        return comBarra(exe);
    QString dados = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dados.isEmpty())
        dados = QDir::homePath();
    // writableLocation() only names the folder, which may not exist on a first run; it is created
    // here so that files can be written in it.
    QDir().mkpath(dados);
    return comBarra(dados);
}

void TZQMain::SetPastaPrograma(const QString &folder) { pastaProgramaFixa() = folder; }

QString TZQMain::GetNomeBancoDadosPadrao()
{
    return GetPastaPrograma() + app()->ProductKey() + QLatin1Char('.') + extensaoBanco();
}

QString TZQMain::GetNomeArquivoIni() { return GetPastaPrograma() + app()->ProductKey() + QStringLiteral(".ini"); }

void TZQMain::LerINI(TIniAusente ausente)
{
    // mid(1) drops the program's own path, which is the first argument.
    LerINI(parametrosFixos() ? *parametrosFixos() : QCoreApplication::arguments().mid(1), ausente);
}

void TZQMain::SetParametros(std::optional<QStringList> parametros) { parametrosFixos() = std::move(parametros); }

void TZQMain::LerINI(const QStringList &parametros, TIniAusente ausente)
{
    // The default name is worked out first and serves three times: as the initial value of the
    // variable, as the content of a new ini file and as the fallback when the ini file has no
    // Database entry.
    QString padrao;
    try {
        // Without a key the names built from it would be a bare extension, such as ".ini".
        if (app()->ProductKey().trimmed().isEmpty())
            throw EKVError(QStringLiteral("A chave do produto não foi definida."));
        padrao = GetNomeBancoDadosPadrao();
    } catch (const std::exception &e) {
        throw EKVError(QStringLiteral("Erro: Não foi possível obter o nome do Banco de Dados.") + kBr +
                       QString::fromUtf8(e.what()));
    }
    const QString ini = GetNomeArquivoIni();
    app()->SetVar(KVAppVars::NomeArquivoIni, ini);
    // Must be set before SalvarINI() below, which writes whatever this variable holds.
    app()->SetVar(KVAppVars::NomeBancoDados, padrao);
    // Forgets what an earlier call left pending, so that only the latest reading decides whether a
    // file is still to be written.
    m_iniPendente.reset();
    if (!QFileInfo::exists(ini)) {
        // The default is kept apart from the variable, which may name a command-line or chosen
        // file by the time GravarINIPendente runs.
        if (ausente == TIniAusente::GravarDepois)
            m_iniPendente = padrao;
        else
            SalvarINI();
    }

    try {
        m_hasError = false;
        m_erro.clear();
        // A file that is still missing is no error here: each value() call falls back to its
        // default, so a postponed ini file reads the same as a new one.
        QSettings settings(ini, QSettings::IniFormat);
        app()->SetVar(KVAppVars::AutoUpdate,
                      settings.value(QStringLiteral("OPTIONS/AUTOUPDATE"), QStringLiteral("TRUE")).toString());
        app()->SetVar(
            KVAppVars::APIHost,
            settings.value(QStringLiteral("OPTIONS/APIHOST"), KVNetSettings::Value(KVNetSettings::APIServerAddress))
                .toString());
        QString nome;
        // A parameter takes precedence over the ini file, and only the first one is looked at. The
        // ini file is not changed by it.
        if (parametros.isEmpty()) {
            nome = settings.value(QStringLiteral("Database/Database"), padrao).toString();
        } else {
            nome = parametros.constFirst();
            // On another extension, such as "nota.txt", the method returns without raising and
            // NomeBancoDados keeps the default name. The caller has to look at m_hasError before
            // it opens anything.
            if (!KVString::Equals(QFileInfo(nome).suffix(), extensaoBanco())) {
                m_erro = QStringLiteral("O arquivo de banco de dados informado não é válido para o ") +
                         app()->ProductName() + QLatin1Char('.') + kBr + kBr + QStringLiteral("Arquivo: ") + nome;
                m_hasError = true;
                return;
            }
            // Made absolute against the current folder now, so that a later change of that folder
            // does not make the name point elsewhere.
            nome = QFileInfo(nome).absoluteFilePath();
        }
        app()->SetVar(KVAppVars::NomeBancoDados, nome);
        // Before anything looks for the file: a swap killed midway leaves the database
        // under its stepped-aside name, and it comes back here.
        TKVBackup::RemoverArquivosTemporarios(nome);
    } catch (const std::exception &e) {
        throw EKVError(QStringLiteral("Erro:") + QString::fromUtf8(e.what()));
    }
}

void TZQMain::SalvarINI() { salvarINI(varTexto(KVAppVars::NomeBancoDados)); }

void TZQMain::GravarINIPendente()
{
    if (!m_iniPendente)
        return;
    // The pending name is taken out before the writing, so a second call does nothing, even when
    // this one raises.
    const QString banco = *std::exchange(m_iniPendente, std::nullopt);
    const QString ini = varTexto(KVAppVars::NomeArquivoIni).isEmpty() ? GetNomeArquivoIni()
                                                                      : varTexto(KVAppVars::NomeArquivoIni);
    // An ini file created in the meantime, for instance by SalvarINI with the user's choice, keeps
    // its contents instead of being set back to the default.
    if (!QFileInfo::exists(ini))
        salvarINI(banco);
}

void TZQMain::salvarINI(const QString &banco)
{
    // The variable is empty until LerINI has run; the name is then derived in the same way as
    // there.
    const QString ini = varTexto(KVAppVars::NomeArquivoIni).isEmpty() ? GetNomeArquivoIni()
                                                                      : varTexto(KVAppVars::NomeArquivoIni);
    const auto falhou = [&ini](const QString &causa) {
        return EKVError(QStringLiteral("Erro ao salvar arquivo ini (") + ini + QLatin1Char(')') + kBr + causa);
    };
    // The settings are written in a private folder (where the settings' own lock file
    // lives too) and the result put whole in place of the ini file, readable and
    // writable by its owner only, as the database beside it.
    const QTemporaryDir rascunho;
    if (!rascunho.isValid())
        throw falhou(QStringLiteral("Não foi possível criar uma pasta temporária."));
    const QString copia = rascunho.filePath(QStringLiteral("foltra.ini"));
    // Starting from a copy of the present file keeps its other entries, such as
    // OPTIONS/AUTOUPDATE; only Database/Database is replaced below.
    if (QFileInfo::exists(ini) && !QFile::copy(ini, copia))
        throw falhou(QStringLiteral("O arquivo não pôde ser lido."));
    {
        // Without sync() the writing could wait until the destructor, where status() can no longer
        // be asked. The enclosing block ends the object before the file is read back.
        QSettings settings(copia, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Database/Database"), banco);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw falhou(QStringLiteral("O arquivo não pôde ser gravado."));
    }
    QFile feito(copia);
    if (!feito.open(QIODevice::ReadOnly))
        throw falhou(QStringLiteral("O arquivo não pôde ser gravado."));
    const QByteArray conteudo = feito.readAll();
    TKVAtomicFile destino(ini);
    // The conditions stop at the first failure, so Commit() is reached only after the whole
    // content was written.
    if (!destino.Open() || !destino.Write(conteudo.constData(), conteudo.size()) || !destino.Commit())
        throw falhou(destino.ErrorText());
}

// Chooses a name only: no file is created, emptied or replaced here, even after the user agreed to
// a replacement. Cancelling, a refusal and an error all return false and leave NomeBancoDados as
// it was.
bool TZQMain::NovoArquivo(TZQAppKey AppKey)
{
    try {
        const TZQAppInfo info(AppKey);
        const QString ext = info.DBInfo()->DBDefaultExtension();
        const QString produto = app()->ProductName();
        // A free name is proposed: never the open database's own file. The replace
        // question below is the only one: it names the file with its extension.
        QString nome = KVUserInterface::Current().SaveDialogWithoutOverwritePrompt(
            produto + QStringLiteral("|*.") + ext,
            ext,
            GetPastaPrograma(),
            QStringLiteral("Novo Banco de dados ") + produto,
            ZQDatabaseChoice::ProposedNewName(GetPastaPrograma(), info.AppKeySTR(), ext));
        if (nome.trimmed().isEmpty())
            return false;
        // Completed before the checks below, so that they look at the name that will really be
        // used.
        if (QFileInfo(nome).suffix().isEmpty())
            nome += QLatin1Char('.') + ext;
        TKVConnection *aberto = conexaoPadrao();
        // An empty second argument tells that no database is open at the moment.
        const QString recusa = ZQDatabaseChoice::RefuseNewFile(
            nome, aberto && aberto->Connected() ? aberto->Database : QString());
        if (!recusa.isEmpty()) {
            aviso(recusa, QStringLiteral("Novo Banco de dados"));
            return false;
        }
        if (QFileInfo::exists(nome)) {
            // "No" is the preselected button, so pressing Enter by reflex does not agree to the
            // replacement.
            const int r = KVUserInterface::Current().MessageBox(ZQDatabaseChoice::ReplaceQuestion(nome),
                                                                QStringLiteral("Arquivo já existe"),
                                                                KVMsg::YesNo | KVMsg::IconQuestion | KVMsg::DefButton2);
            // Whatever is not an explicit yes, closing the question included, counts as a refusal.
            if (r != KVMsg::IdYes)
                return false;
            // Another copy or program that has it open, or works on it, would lose its data
            // without knowing: said here, and the file is put in place only while held.
            if (ZQDatabaseChoice::InUseByAnotherCopy(nome)) {
                aviso(ZQDatabaseChoice::InUseNotice(nome) + kBr + kBr +
                          QStringLiteral("O arquivo não foi substituído."),
                      QStringLiteral("Arquivo em uso"));
                return false;
            }
        }
        app()->SetVar(KVAppVars::NomeBancoDados, nome);
        return true;
    } catch (const std::exception &e) {
        aviso(QString::fromUtf8(e.what()), QStringLiteral("Erro"));
        return false;
    }
}

bool TZQMain::AbrirArquivo(TZQAppKey AppKey)
{
    // An exception from the dialog or the check is shown and becomes false, so callers need to
    // handle only the result.
    try {
        const TZQAppInfo info(AppKey);
        const QString nome = KVWindows::OpenDialog(info.GetFilterDBDialog(),
                                                   info.DBInfo()->DBDefaultExtension(),
                                                   GetPastaPrograma(),
                                                   QStringLiteral("Abrir"),
                                                   QString());
        if (nome.trimmed().isEmpty())
            return false;
        // Checked on its own first: a file that is not a database of the product
        // leaves the working database open, with one message.
        const QString problema = ZQDatabaseChoice::CheckExisting(nome);
        if (!problema.isEmpty()) {
            aviso(problema, QStringLiteral("Erro ao abrir o arquivo"));
            return false;
        }
        // Reached only once the check found no problem; the connection is not touched, and
        // AbrirBancoDados does the switch.
        app()->SetVar(KVAppVars::NomeBancoDados, nome);
        return true;
    } catch (const std::exception &e) {
        aviso(QString::fromUtf8(e.what()), QStringLiteral("Erro ao abrir o arquivo"));
        return false;
    }
}

// The product key is not used: whether the file belongs to the product is asked separately,
// through BancoPertenceAPP, after the opening.
void TZQMain::AbrirBancoDados(TZQAppKey)
{
    // The old database is closed before the new name is examined, so a refusal below does not
    // bring it back.
    FecharBancoDados();
    const QString nome = varTexto(KVAppVars::NomeBancoDados);
    // Another copy works on it: nothing of this copy touches the file or what lies beside it.
    if (ZQDatabaseChoice::InUseByAnotherCopy(nome))
        throw EKVError(ZQDatabaseChoice::InUseNotice(nome));
    // A restore, compaction or repair killed midway leaves database-sized files beside it.
    TKVBackup::RemoverArquivosTemporarios(nome);
    try {
        // Sets up the connection for this file; the opening is a separate step below, with its own
        // error text.
        TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), nome);
    } catch (const std::exception &e) {
        throw EKVError(QString::fromUtf8(e.what()));
    }
    try {
        // The engine would create nothing for a missing name, but says so less clearly.
        if (!QFileInfo(nome).isFile())
            throw EKVError(QStringLiteral("Arquivo não encontrado."));
        TKVDBConnection::GetInstance()->GetConnection()->Open();
    } catch (const std::exception &e) {
        QString mensagem = QString::fromUtf8(e.what());
        // The connection's first line names the file again: the cause and the engine's text follow it.
        const QString repetida = QStringLiteral("Não foi possível abrir o banco de dados ");
        // Drops the first line, which would repeat the file name: "Não foi possível abrir o banco
        // de dados X", CR LF, "causa" becomes "causa". The 2 skips CR and LF. A message of a
        // single line is kept whole, so the cause is never lost.
        if (mensagem.startsWith(repetida) && mensagem.contains(QStringLiteral("\r\n")))
            mensagem = mensagem.mid(mensagem.indexOf(QStringLiteral("\r\n")) + 2).trimmed();
        // The hint depends on the engine's English wording, matched in upper or lower case; with
        // another text the message simply goes without it.
        const QString dica =
            mensagem.contains(QStringLiteral("unavailable database"), Qt::CaseInsensitive)
                ? QStringLiteral("Possível Causa Erro: O Servidor de Banco de Dados Firebird não está instalado !")
                : QString();
        // What failed, then the cause and the engine's text on lines of their own.
        throw EKVError(QStringLiteral("Não foi possível abrir o Banco de Dados \"") + nome + QStringLiteral("\".") +
                       kBr + mensagem + (dica.isEmpty() ? QString() : kBr + dica));
    }
}

bool TZQMain::FecharBancoDados()
{
    // No connection at all counts as closed. The catch-all also stops exceptions that do not
    // derive from std::exception.
    try {
        if (TKVConnection *conn = conexaoPadrao())
            conn->Close();
        return true;
    } catch (...) {
        return false;
    }
}

// Decides in two steps: the key stored in DBINFO settles it when there is one; without a key, the
// presence of the table CORRESPONSABILIDADE does. Database serves only the message.
bool TZQMain::BancoPertenceAPP(const QString &AppKeyStr, const QString &Database)
{
    TKVConnection *conn = conexaoPadrao();
    // Read without creating DBINFO: a file of another program stays as it was.
    QString chave;
    try {
        if (conn && KVData::ExistTable(conn, QStringLiteral("DBINFO"))) {
            auto qry = KVData::CreateQuery(QStringLiteral("select APPKEY from DBINFO order by DBINFOID"),
                                           true,
                                           QStringLiteral("ler a chave do programa no banco de dados"),
                                           conn);
            // Only the row with the lowest DBINFOID counts. No row, or a blank key, leaves chave
            // empty and leads to the table test.
            if (!qry->Eof())
                chave = qry->FieldValue(0).toString().trimmed();
        }
    } catch (const std::exception &) {
        // A key that cannot be read is treated like a missing one, so an error here leads to the
        // table test instead of an immediate refusal.
        chave.clear();
    }
    bool pertence = false;
    if (chave.isEmpty()) {
        try {
            pertence = conn && KVData::ExistTable(conn, QStringLiteral("CORRESPONSABILIDADE"));
        } catch (const std::exception &) {
            pertence = false;
        }
    } else {
        // A stored key has the last word: with the key of another program the file is refused even
        // if it has the table CORRESPONSABILIDADE.
        pertence = KVString::Equals(chave, AppKeyStr);
    }
    if (!pertence)
        aviso(QStringLiteral("O banco de dados não pertence ao aplicativo.") + kBr +
                  QStringLiteral("Verifique se o banco foi selecionado corretamente ou crie um novo banco de dados.") +
                  kBr + kBr + QStringLiteral("Banco: ") + Database,
              QStringLiteral("Banco inválido"));
    return pertence;
}

// Needs an open database. Only the first row is read; no row, a null and blanks all end in the
// default name.
QString TZQMain::LerTema()
{
    QString tema;
    auto qry = KVData::CreateQuery(
        QStringLiteral("Select Tema from Opcao"), true, QStringLiteral("ler o tema das opções"));
    if (!qry->Eof())
        tema = qry->FieldValue(0).toString().trimmed();
    return tema.isEmpty() ? QStringLiteral("Office2010blue") : tema;
}

// Runs the backup check, not an update, and passes its result on unchanged. Failures keep their
// text but leave as EKVError.
int TZQMain::VerificarAtualizacaoAutomatica()
{
    try {
        return ZQBackupWindows::VerificarBackupAutomatico();
    } catch (const std::exception &e) {
        throw EKVError(QString::fromUtf8(e.what()));
    }
}

void TZQMain::ExcluirArquivosTemporariosAtualizacao()
{
    // The patterns and the fixed names are relative to the program folder, where the database may
    // lie too. Each .chm file directly in it is deleted, whoever put it there; subfolders are not
    // searched.
    const QDir pasta(GetPastaPrograma());
    QStringList arquivos{QStringLiteral("wusetup.exe")};
    arquivos += pasta.entryList({QStringLiteral("*.chm")}, QDir::Files);
    arquivos += pasta.entryList({QStringLiteral("*.exe_NEW")}, QDir::Files);
    arquivos << app()->ProductKey().toLower() + QStringLiteral("-startpage.html") << QStringLiteral("comando.bat")
             << QStringLiteral("log.txt") << QStringLiteral("Filzip.ini");
    // The fixed names are passed on without a test for existence. as_const keeps the loop from
    // detaching the shared list.
    for (const QString &arquivo : std::as_const(arquivos))
        TKVFile::Delete(pasta.filePath(arquivo));
}

void ZQMain::RegistrarServicos()
{
    // Each call builds a short-lived TZQMain of its own, so the service depends on no window and
    // on no object that must stay alive.
    KVServiceRegistry::Register(ShellDatabaseServices::ExcluirArquivosTemporariosAtualizacao,
                                [] { TZQMain().ExcluirArquivosTemporariosAtualizacao(); });
}
