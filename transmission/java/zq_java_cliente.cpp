/*
 * Checks an installed client folder against a list of SHA-256 digests and builds the Java class
 * path from it. The constructor runs the whole check once, so the state is settled before an
 * accessor can be called. The check goes from the two settings to the parsed list, then to the
 * required names and last to hashing each listed file; the first failure puts its message in
 * m_erro and stops. An empty m_erro is what Valido() reports, so ask it before using Cacerts() or
 * ClassPath().
 */
#include "transmission/java/zq_java_cliente.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_strings.h"
#include "transmission/settings/zq_transmissao_settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

QStringList TZQJavaCliente::ArquivosBiblioteca()
{
    return {QStringLiteral("jaxws-api.jar"),
            QStringLiteral("classes12.jar"),
            QStringLiteral("FastInfoset.jar"),
            QStringLiteral("http.jar"),
            QStringLiteral("jaxb-api.jar"),
            QStringLiteral("jaxb-impl.jar"),
            QStringLiteral("jaxb-xjc.jar"),
            QStringLiteral("activation.jar"),
            QStringLiteral("jaxws-rt.jar"),
            QStringLiteral("jsr173_api.jar"),
            QStringLiteral("jjsr181-api.jar"),
            QStringLiteral("jsr250-api.jar"),
            QStringLiteral("ocrs12.jar"),
            QStringLiteral("saaj-api.jar"),
            QStringLiteral("saaj-impl.jar"),
            QStringLiteral("sjsxp.jar")};
}

TZQJavaCliente::TZQJavaCliente() { Verificar(); }

QString TZQJavaCliente::Cacerts() const { return QDir(m_pasta).filePath(ArquivoCacerts()); }

QStringList TZQJavaCliente::ClassPath() const
{
    // Both clients go in without a look at m_verificados: Verificar() fails when the list lacks
    // either, so this path means something only while Valido() is true.
    QStringList path{QDir(m_pasta).filePath(ArquivoClienteAtual()), QDir(m_pasta).filePath(ArquivoClienteAnterior())};
    // Walks the fixed list rather than m_verificados, whose names come sorted from a map: Java
    // takes a class from the first archive that has it, so the order matters. An archive the list
    // does not name is left out without an error.
    for (const QString &nome : ArquivosBiblioteca())
        if (m_verificados.contains(nome))
            path << QDir(m_pasta).filePath(nome);
    return path;
}

void TZQJavaCliente::Verificar()
{
    const QString pasta = KVString::Trim(KVNetSettings::Value(ZQTransmissaoSettings::JavaClienteFolder));
    const QString lista = KVString::Trim(KVNetSettings::Value(ZQTransmissaoSettings::JavaClienteSHA256));
    if (pasta.isEmpty() || lista.isEmpty()) {
        m_erro = QStringLiteral("O cliente Java da ANS não está configurado nesta instalação.");
        return;
    }
    // Made absolute so that later paths do not depend on the current folder.
    m_pasta = QDir::cleanPath(QDir(pasta).absolutePath());
    QFile arquivoLista(lista);
    if (!arquivoLista.open(QIODevice::ReadOnly)) {
        m_erro = QStringLiteral("Não foi possível ler a lista de resumos do cliente Java da ANS: ") + lista;
        return;
    }
    // "<64 hex digits>  <name>" (or " *<name>"), names without folders.
    static const QRegularExpression linha(QStringLiteral("^([0-9A-Fa-f]{64}) [ *]([^/]+)$"));
    // A name listed twice keeps the digest of its last line.
    QMap<QString, QByteArray> resumos;
    for (const QString &texto : QString::fromUtf8(arquivoLista.readAll()).split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return of a list saved with CRLF line ends.
        const QString l = texto.trimmed();
        if (l.isEmpty())
            continue;
        const QRegularExpressionMatch m = linha.match(l);
        // The pattern already refuses a slash; refusing "." and ".." as well keeps each name a
        // direct entry of the client folder.
        if (!m.hasMatch() || m.captured(2) == u"." || m.captured(2) == u"..") {
            m_erro = QStringLiteral("A lista de resumos do cliente Java da ANS tem uma linha inválida: ") + l.left(80);
            return;
        }
        resumos.insert(m.captured(2), QByteArray::fromHex(m.captured(1).toLatin1()));
    }
    // The loop below hashes just what the list names, so a required file missing from the list has
    // to be caught here.
    for (const QString &nome : {ArquivoClienteAtual(), ArquivoClienteAnterior(), ArquivoCacerts()})
        if (!resumos.contains(nome)) {
            m_erro = QStringLiteral("A lista de resumos do cliente Java da ANS não cita o arquivo ") + nome +
                     QLatin1Char('.');
            return;
        }
    for (auto it = resumos.cbegin(); it != resumos.cend(); ++it) {
        const QString caminho = QDir(m_pasta).filePath(it.key());
        QFile arquivo(caminho);
        if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly)) {
            m_erro = QStringLiteral("Arquivo do cliente Java da ANS não encontrado: ") + caminho;
            return;
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&arquivo);
        // Compares the 32 raw bytes, so upper or lower case in the list's hex digits makes no
        // difference.
        if (hash.result() != it.value()) {
            m_erro = QStringLiteral("O arquivo do cliente Java da ANS foi alterado (o resumo SHA-256 não confere): ") +
                     caminho;
            return;
        }
        m_verificados << it.key();
    }
}
