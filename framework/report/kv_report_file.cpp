/*
 * Picks a temporary name beside the target, lets the caller write there, and renames that file
 * over the target on Commit, or deletes it when the object goes away without one.
 */
#include "framework/report/kv_report_file.h"

#include "framework/system/kv_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cstdio>

TKVReportTargetFile::TKVReportTargetFile(const QString &target) : m_target(target)
{
    const QFileInfo info(target);
    // Blank names and paths ending in a separator are refused here, before anything is written.
    if (target.trimmed().isEmpty() || info.fileName().isEmpty())
        throw EKVError(QStringLiteral("Informe o nome do arquivo."));
    if (!info.absoluteDir().exists())
        throw EKVError(QStringLiteral("A pasta \"") + QDir::toNativeSeparators(info.absolutePath()) +
                       QStringLiteral("\" não existe."));
    // In the target's folder, so that the rename stays on one volume; the random part keeps two
    // exports to one target apart.
    m_temp = info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".") +
                                         QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".tmp"));
}

TKVReportTargetFile::~TKVReportTargetFile()
{
    if (!m_done)
        QFile::remove(m_temp);
}

void TKVReportTargetFile::Commit()
{
    if (!QFileInfo::exists(m_temp))
        throw EKVError(QStringLiteral("O arquivo \"") + QDir::toNativeSeparators(m_target) +
                       QStringLiteral("\" não foi gerado."));
    // One step: the target is either the old file or the new one, never missing.
    if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        if (QFileInfo::exists(m_target))
            throw EKVError(QStringLiteral("Não foi possível substituir o arquivo \"") +
                           QDir::toNativeSeparators(m_target) +
                           QStringLiteral("\": ele pode estar aberto em outro programa."));
        throw EKVError(QStringLiteral("Não foi possível gravar o arquivo \"") + QDir::toNativeSeparators(m_target) +
                       QStringLiteral("\"."));
    }
    // Set only after the rename; until then the destructor deletes the temporary file, also when
    // Commit throws.
    m_done = true;
}
