/*
 * Fills in the product's fixed texts and builds file dialog filters from the extensions of its
 * database info. The constructor runs LoadForAppKey, which creates the info object that the three
 * filter getters rely on.
 */
#include "framework/data/zq_app_info.h"

TZQAppInfo::TZQAppInfo(TZQAppKey appKey) { LoadForAppKey(appKey); }

void TZQAppInfo::LoadForAppKey(TZQAppKey appKey)
{
    m_appKey = appKey;
    // Kept on a second call, so a pointer taken from DBInfo() stays valid.
    if (!m_dbInfo)
        m_dbInfo = std::make_unique<TZQAppDBInfo>(appKey);
    // The program knows one product.
    m_appKeySTR = QStringLiteral("foltra");
    m_appName = QStringLiteral("DIOPS");
    m_competenciaTexto = QStringLiteral("Trimestre");
}

QString TZQAppInfo::filterFor(const QString &ext) const
{
    if (ext == QLatin1String("*"))
        return QStringLiteral("Todos os arquivos (*.*)|*.*");
    return m_appName + QStringLiteral(" (*.") + ext + QStringLiteral(")|*.") + ext;
}

QString TZQAppInfo::GetFilterDBDefault() const { return filterFor(m_dbInfo->DBDefaultExtension()); }

QString TZQAppInfo::GetFilterBKDefault() const { return filterFor(m_dbInfo->BKDefaultExtension()); }

QString TZQAppInfo::GetFilterDBDialog() const
{
    QStringList parts;
    for (const QString &ext : m_dbInfo->DBExtensionList())
        parts << filterFor(ext);
    return parts.join(QLatin1Char('|'));
}
