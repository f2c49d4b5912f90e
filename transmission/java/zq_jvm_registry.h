#pragma once
// Where the Java runtime of the Java route is: the libjvm.so of the configured
// runtime, else of JAVA_HOME, else of the newest runtime under /usr/lib/jvm, and
// the version its "release" file states. Filled at creation, read-only after.
#include <QString>

class TZQJVMRegistry {
public:
    TZQJVMRegistry();

    bool IsInstalled() const { return !m_dll.isEmpty(); }
    const QString &Version() const { return m_version; }
    const QString &DLL() const { return m_dll; }

    // A runtime was found and its version is 1.8 or later (compared number by number).
    bool VersaoSuportada() const;
    // "[JVM: <library>  Versão: <version>]", as the send windows show it.
    QString Descricao() const;

    // Compares dotted versions number by number ("17.0.2" > "1.8.0_392" > "1.7");
    // a missing number counts as 0. Negative, zero or positive.
    static int CompararVersao(const QString &a, const QString &b);

private:
    void GetJVMDLL();
    bool DeUmaPasta(const QString &caminho);

    QString m_version;
    QString m_dll;
};
