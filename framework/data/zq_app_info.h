#pragma once
// Identity of the product the program is: key, name, period word, file extensions
// and the filters of its file dialogs.
#include "framework/data/zq_app_db_info.h"

#include <QString>
#include <memory>

class TZQAppInfo {
public:
    explicit TZQAppInfo(TZQAppKey appKey = TZQAppKey::Foltra);

    // Sets the key and the texts of that product; an existing DBInfo is kept.
    void LoadForAppKey(TZQAppKey appKey);

    TZQAppKey AppKey() const { return m_appKey; }
    QString AppKeySTR() const { return m_appKeySTR; }
    QString AppName() const { return m_appName; }
    QString CompetenciaTexto() const { return m_competenciaTexto; }
    TZQAppDBInfo *DBInfo() const { return m_dbInfo.get(); }

    // "DIOPS (*.foltrad)|*.foltrad"
    QString GetFilterDBDefault() const;
    // "DIOPS (*.foltrak)|*.foltrak"
    QString GetFilterBKDefault() const;
    // One entry per database extension joined by "|"; "*" gives the all-files entry.
    QString GetFilterDBDialog() const;

private:
    QString filterFor(const QString &ext) const;

    TZQAppKey m_appKey = TZQAppKey::Foltra;
    QString m_appKeySTR;
    QString m_appName;
    QString m_competenciaTexto;
    std::unique_ptr<TZQAppDBInfo> m_dbInfo;
};
