#pragma once
// The regulator's Java client as an installation keeps it: a folder (setting)
// with the two client archives, the key store and the library archives, and a
// list of their SHA-256 digests (setting). A file is used only when the list
// names it and its content matches; the class path holds those files by full
// path. The program ships none of them.
#include <QString>
#include <QStringList>

class TZQJavaCliente {
public:
    // The archives and the key store every send needs, by the names their readers use.
    static QString ArquivoClienteAtual() { return QStringLiteral("WebServiceClientFin.jar"); }
    static QString ArquivoClienteAnterior() { return QStringLiteral("WebServiceClient.jar"); }
    static QString ArquivoCacerts() { return QStringLiteral("cacerts"); }
    // The library archives the older client loads, in class-path order.
    static QStringList ArquivosBiblioteca();

    // Reads the settings and checks every listed file. Never raises.
    TZQJavaCliente();

    bool Valido() const { return m_erro.isEmpty(); }
    // Why the client cannot be used (empty when it can).
    const QString &Erro() const { return m_erro; }
    const QString &Pasta() const { return m_pasta; }
    QString Cacerts() const;
    // Both clients first, then the listed library archives, by full path.
    QStringList ClassPath() const;

private:
    void Verificar();

    QString m_pasta;
    QStringList m_verificados; // names listed and matching
    QString m_erro;
};
