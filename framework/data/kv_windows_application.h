#pragma once
// The process-wide application object: product identity and the bag of
// application variables through which windows pass the working context.
#include <QString>
#include <QVariant>
#include <vector>

struct TVariable {
    QString varName;
    QVariant varValue;
};

class TKVApplication {
public:
    static TKVApplication *GetInstance();

    QString ProductName() const { return m_productName; }
    // Prefixes the maker's word unless the name already starts with it.
    void SetProductName(const QString &value);
    QString ProductVersion() const { return m_productVersion; }
    QString ProductKey() const { return m_productKey; }
    void SetProductKey(const QString &value);
    QString HelpFile() const { return m_helpFile; }
    void SetHelpFile(const QString &value) { m_helpFile = value; }
    QString CompanyName() const { return m_companyName; }
    QString CompanyURL() const { return m_companyURL; }
    QString ProductURL() const { return m_productURL; }
    QString ConfigFile() const { return m_configFile; }
    QString UserLogin() const { return m_userLogin; }

    // Names are trimmed and compared without case; an unknown name raises EKVError.
    QVariant GetVar(const QString &varName) const;
    void SetVar(const QString &varName, const QVariant &value);
    // Not in the original bag: lets tests and the shell ask before reading.
    bool HasVar(const QString &varName) const;
    // Empties the bag (tests only: the running program never removes variables).
    void ResetVariablesForTests() { m_variables.clear(); }

private:
    TKVApplication();
    const TVariable *find(const QString &varName) const;

    std::vector<TVariable> m_variables;
    QString m_companyName;
    QString m_companyURL;
    QString m_productURL;
    QString m_helpFile;
    QString m_configFile;
    QString m_userLogin;
    QString m_productName;
    QString m_productVersion;
    QString m_productKey;
};
