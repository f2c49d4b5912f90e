/*
 * Keeps one process-wide object with the product's identity and the variables shared under a name.
 * The identity is read once, at the first GetInstance call, from the Qt application, the
 * environment and the built-in version text, so the Qt application must exist and have its name
 * before that call. Variables sit in a plain list searched by name; SetVar replaces or adds, and
 * GetVar raises where HasVar answers false.
 */
#include "framework/data/kv_windows_application.h"

#include "diops_version.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtGlobal>

namespace {
const QString kCompanyWord = QStringLiteral("KELVORA");

QString loginName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user;
}

QString executableWithSuffix(const QString &suffix)
{
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (exe.isEmpty())
        return QString();
    QFileInfo fi(exe);
    // Only the last suffix is dropped: "a.b.bin" with ".ini" gives "a.b.ini" in the same folder.
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + suffix;
}
} // namespace

TKVApplication *TKVApplication::GetInstance()
{
    // C++ builds a local static once, at the first call, even when threads arrive together.
    static TKVApplication instance;
    return &instance;
}

TKVApplication::TKVApplication()
{
    m_companyName = kCompanyWord;
    m_companyURL = qEnvironmentVariable("DIOPS_COMPANY_URL");
    m_helpFile = executableWithSuffix(QStringLiteral(".chm"));
    m_configFile = executableWithSuffix(QStringLiteral(".ini"));
    // Taken as it is, without the company word that SetProductName puts in front.
    m_productName = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    m_productURL = m_companyURL;
    m_productVersion = QStringLiteral(DIOPS_VERSION_TEXT);
    if (KVString::Trim(m_productVersion).isEmpty())
        m_productVersion = QStringLiteral("0.0.0.0");
    m_userLogin = loginName();
}

void TKVApplication::SetProductName(const QString &value)
{
    m_productName = value;
    // A name that already starts with the word, in any case, is kept as given, so setting a
    // prefixed name again does not prefix it twice.
    if (!m_productName.startsWith(kCompanyWord, Qt::CaseInsensitive))
        m_productName = kCompanyWord + QLatin1Char(' ') + value;
}

void TKVApplication::SetProductKey(const QString &value) { m_productKey = value.toLower(); }

// The pointer leads into the vector, so it holds only until SetVar adds a variable or the bag is
// emptied.
const TVariable *TKVApplication::find(const QString &varName) const
{
    for (const auto &v : m_variables)
        if (KVString::Equals(v.varName, varName))
            return &v;
    return nullptr;
}

bool TKVApplication::HasVar(const QString &varName) const { return find(varName) != nullptr; }

QVariant TKVApplication::GetVar(const QString &varName) const
{
    if (const TVariable *v = find(varName))
        return v->varValue;
    QString quoted = varName;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    throw EKVError(QStringLiteral("A variável de Aplicativo '") + quoted + QStringLiteral("' não existe."));
}

void TKVApplication::SetVar(const QString &varName, const QVariant &value)
{
    for (auto &v : m_variables) {
        if (KVString::Equals(v.varName, varName)) {
            // The stored name takes the latest spelling, while the entry keeps its place and stays
            // the only one of that name.
            v.varName = varName;
            v.varValue = value;
            return;
        }
    }
    m_variables.push_back({varName, value});
}
