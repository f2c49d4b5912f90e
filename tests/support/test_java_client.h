#pragma once
// The regulator's Java client as the tests install it: the stand-in client archives
// the build compiles (tests/transmission/java/standin, which record every call),
// copied into a client folder with their digest list, and the settings of the Java
// route pointed at them for the rest of the process, since a process has one virtual
// machine. Inline: only test programs that link the transmission library and define
// DIOPS_TEST_JAVA_HOME and DIOPS_TEST_JAVA_JARS include it.
#include "framework/net/kv_net_settings.h"
#include "transmission/java/zq_java_cliente.h"
#include "transmission/settings/zq_transmissao_settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace diops::test {

// Copies the stand-in client archives and a key store into folder and writes their
// SHA-256 list (sha256sum form) to list.
inline void InstallJavaClient(const QString &folder, const QString &list)
{
    QDir().mkpath(folder);
    const QDir jars(QStringLiteral(DIOPS_TEST_JAVA_JARS));
    for (const QString &name : {TZQJavaCliente::ArquivoClienteAtual(), TZQJavaCliente::ArquivoClienteAnterior()}) {
        QFile::remove(QDir(folder).filePath(name));
        QFile::copy(jars.filePath(name), QDir(folder).filePath(name));
    }
    QFile cacerts(QDir(folder).filePath(TZQJavaCliente::ArquivoCacerts()));
    if (cacerts.open(QIODevice::WriteOnly))
        cacerts.write("chaves de teste");
    cacerts.close();
    QByteArray lines;
    for (const QString &name : {TZQJavaCliente::ArquivoClienteAtual(),
                                TZQJavaCliente::ArquivoClienteAnterior(),
                                TZQJavaCliente::ArquivoCacerts()}) {
        QFile f(QDir(folder).filePath(name));
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        lines += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "  " + name.toUtf8() + "\n";
    }
    QFile out(list);
    if (out.open(QIODevice::WriteOnly))
        out.write(lines);
}

// Everything the process's virtual machine is created with, kept until the process ends.
struct TJavaClientProcess {
    QTemporaryDir root;
    QString client, list, record, data;

    TJavaClientProcess()
    {
        client = root.filePath(QStringLiteral("cliente"));
        list = root.filePath(QStringLiteral("cliente.sha256"));
        record = root.filePath(QStringLiteral("registro.txt"));
        data = root.filePath(QStringLiteral("dados"));
        InstallJavaClient(client, list);
        put(ZQTransmissaoSettings::JavaRuntime, QStringLiteral(DIOPS_TEST_JAVA_HOME));
        put(ZQTransmissaoSettings::JavaClienteFolder, client);
        put(ZQTransmissaoSettings::JavaClienteSHA256, list);
        put(ZQTransmissaoSettings::JavaClientePacote, QStringLiteral("teste/diops/cliente"));
        put(ZQTransmissaoSettings::JavaClientePacoteAnterior, QStringLiteral("teste/diops/anterior/"));
        qputenv("DIOPS_JAVA_REGISTRO", QFile::encodeName(record));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    }

    // The calls the stand-ins recorded since the last look, one list of fields each.
    QList<QStringList> calls()
    {
        QFile f(record);
        QList<QStringList> out;
        if (f.open(QIODevice::ReadOnly))
            for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                out << line.split(QLatin1Char('|'));
        QFile::remove(record);
        return out;
    }

private:
    static void put(const char *name, const QString &value)
    {
        qputenv(KVNetSettings::EnvironmentName(name).toLatin1().constData(), value.toUtf8());
    }
};

inline TJavaClientProcess &JavaClientProcess()
{
    static TJavaClientProcess p;
    return p;
}

} // namespace diops::test
