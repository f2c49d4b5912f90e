#pragma once
// The filing as the current financial service takes it: its Windows-1252 bytes
// without the blanks and control characters at either end, kept in the pieces they
// came in (never joined, never copied), and the service's digest of them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

class TZQWSDIOPSArquivo {
public:
    // The writer's pieces, each byte one character of the text read as ISO-8859-1.
    // Raises EKVError when a byte stands for a character that Windows-1252 does not
    // have, as the text made of the pieces would.
    static TZQWSDIOPSArquivo DosPedacos(const QList<QByteArray> &pedacos);
    // The text's Windows-1252 bytes. Raises EKVError when Windows-1252 cannot carry it.
    static TZQWSDIOPSArquivo DoTexto(const QString &texto);
    // The message of both refusals.
    static QString TextoNaoCodificavel();

    qint64 Tamanho() const { return m_tamanho; }
    // SHA-1 of the bytes, every byte outside ASCII counted as "?", in 40 upper-case
    // hexadecimal digits: ZQWSDIOPS::HashDiops of the trimmed text.
    const QString &Hash() const { return m_hash; }
    // Copies up to max bytes from posicao on into destino; how many it copied.
    qint64 Ler(qint64 posicao, char *destino, qint64 max) const;
    // All the bytes joined (a copy, for small filings).
    QByteArray Bytes() const;

private:
    // One piece's share of the bytes.
    struct TParte {
        QByteArray Pedaco;
        qsizetype Inicio = 0;
        qsizetype Tamanho = 0;
        qint64 Posicao = 0; // of its first byte among all the bytes
    };
    static TZQWSDIOPSArquivo dasPartes(const QList<QByteArray> &pedacos, bool conferir);

    std::vector<TParte> m_partes;
    qint64 m_tamanho = 0;
    QString m_hash;
};
