/*
 * Fills an image list with named pictures and keeps a table from name to index, so that callers
 * can later ask for a picture by name. The image list belongs to the caller and is only pointed to
 * here. Set the list and the size before adding pictures, since pictures already added are not
 * rescaled. Text resources sit in one table shared by all managers.
 */
#include "framework/ui/kv_resource_manager.h"

#include "framework/files/kv_file_error.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"

#include <QFile>
#include <QLabel>
#include <QSaveFile>

namespace {
std::map<int, QString> &strings()
{
    // One table for the process: a text registered through the static RegisterString is seen by
    // each manager.
    static std::map<int, QString> table;
    return table;
}

QString notFound(const QString &name)
{
    return QStringLiteral("O recurso não foi encontrado no cadastro do sistema\r\n\r\nRecurso :") + name;
}
} // namespace

void TKVImageList::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

int TKVImageList::Add(const QPixmap &pixmap)
{
    m_images.push_back(pixmap);
    return Count() - 1;
}

QPixmap TKVImageList::Pixmap(int index) const
{
    if (index < 0 || index >= Count())
        return QPixmap();
    return m_images[static_cast<size_t>(index)];
}

QIcon TKVImageList::Icon(int index) const
{
    const QPixmap p = Pixmap(index);
    return p.isNull() ? QIcon() : QIcon(p);
}

void TKVResourceManager::SetImageList(TKVImageList *value)
{
    m_imageList = value;
    // Numbering starts at the list's count: with 5 pictures present, the next one gets index 5.
    // Without a list it restarts at 0.
    m_currentIndex = value ? value->Count() : 0;
}

void TKVResourceManager::SetImageSize(int size)
{
    m_imageSize = size;
    if (m_imageList)
        m_imageList->SetSize(size, size);
}

int TKVResourceManager::AddImage(const QString &resourceName)
{
    QString name = resourceName.trimmed().toUpper();
    // The name itself is replaced, so the table below records the placeholder; GetImageIndex on
    // the unknown name then gives -1.
    if (!KVRes::HasImage(name))
        name = m_imageSize == 16 ? QStringLiteral("KV_NOIMAGE16") : QStringLiteral("KV_NOIMAGE32");
    QImage img = KVRes::LoadImage(name);
    if (img.isNull())
        throw EKVError(QStringLiteral("O nome do recurso não foi encontrado.\r\nNome do Recurso: ") + name +
                       QStringLiteral("\r\n"));
    // Size 0 keeps pictures as they are. Only the width is compared, and proportions are kept: a
    // 32x16 picture at size 16 becomes 16x8.
    if (m_imageSize > 0 && img.width() != m_imageSize)
        img = img.scaled(m_imageSize, m_imageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Taken before the counter moves on, as this is the index the new picture receives.
    const int index = m_currentIndex;
    if (m_imageList) {
        m_imageList->Add(QPixmap::fromImage(img));
        m_currentIndex = m_imageList->Count();
    } else {
        // Without a list the numbers still advance, so names get consecutive indexes although no
        // picture is stored.
        ++m_currentIndex;
    }
    m_table.emplace_back(name, index);
    return index;
}

void TKVResourceManager::AddImage(const QStringList &resourceNames)
{
    for (const QString &n : resourceNames)
        AddImage(n);
}

int TKVResourceManager::GetImageIndex(const QString &resourceName) const
{
    const QString upper = resourceName.trimmed().toUpper();
    // Searched in order of adding, so a name added twice gives its first index.
    for (const auto &[name, index] : m_table)
        if (name == upper)
            return index;
    return -1;
}

void TKVResourceManager::GetImage(const QString &resourceName, QLabel *image) const
{
    QString name = resourceName.trimmed().toUpper();
    if (!KVRes::HasImage(name))
        name = QStringLiteral("KV_NOIMAGE32");
    if (!image)
        return;
    image->clear();
    image->setFrameShape(QFrame::NoFrame);
    image->setContextMenuPolicy(Qt::NoContextMenu);
    const QImage img = KVRes::LoadImage(name);
    // Thrown after the label was cleared, so a failed load leaves it empty.
    if (img.isNull())
        throw EKVError(notFound(name));
    image->setPixmap(QPixmap::fromImage(img));
}

void TKVResourceManager::ClearAll()
{
    m_table.clear();
    // The list is emptied along with the table because the recorded indexes refer to it; pictures
    // put there by others go too.
    if (m_imageList)
        m_imageList->Clear();
    m_currentIndex = 0;
}

QString TKVResourceManager::GetString(int constantName) const
{
    auto it = strings().find(constantName);
    if (it == strings().end()) {
        KVWindows::MessageBox(QStringLiteral("Recurso não encontrado.\r\nID Recurso: ") + QString::number(constantName),
                              QStringLiteral("Recurso não Encontrado"));
        return QString();
    }
    return it->second.left(255);
}

// Registering the same identifier again replaces the text.
void TKVResourceManager::RegisterString(int constantName, const QString &text) { strings()[constantName] = text; }

bool TKVResourceManager::ExtractAndSave(const QString &resourceName, const QString &fileName) const
{
    QString path = QStringLiteral(":/") + resourceName;
    if (!QFile::exists(path))
        path = QStringLiteral(":/") + resourceName.toUpper();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("O nome do recurso não foi encontrado.\r\nNome do Recurso: ") + resourceName +
                       QStringLiteral("\r\n"));
    const QByteArray bytes = in.readAll();
    // Written whole or not at all: the old file stays until the new one is complete.
    QSaveFile out(fileName);
    // The order matters: a short write stops before commit, and the uncommitted QSaveFile then
    // discards its temporary file.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw EKVError(QStringLiteral("Não foi possível gravar o arquivo \"") + fileName +
                       QStringLiteral("\" a partir dos recursos do programa.\r\n") + KVFileError::Texto(out));
    return true;
}
