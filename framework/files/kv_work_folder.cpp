/*
 * Holds one folder for the object's lifetime; an empty path marks a failed creation.
 */
#include "framework/files/kv_work_folder.h"

#include "framework/files/kv_work_files.h"

#include <QDir>

TKVWorkFolder::TKVWorkFolder(const QString &prefix) { m_path = KVArquivosDeTrabalho::CriarPasta(prefix, &m_error); }

TKVWorkFolder::~TKVWorkFolder()
{
    // QDir on an empty path means the current directory, which removeRecursively would then
    // delete.
    if (m_path.isEmpty())
        return;
    QDir(m_path).removeRecursively();
    KVArquivosDeTrabalho::Esquecer(m_path);
}

QString TKVWorkFolder::FilePath(const QString &name) const { return QDir(m_path).filePath(name); }
