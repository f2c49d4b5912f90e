/*
 * Turns pictures from three sources, a named resource, a byte array or a file, into a QImage or
 * straight into a label. Unreadable input raises EKVError, while empty bytes and a cancelled
 * dialog come back quietly. Label variants decode first, so a failure leaves the label as it was.
 */
#include "framework/ui/kv_image.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"

#include <QLabel>

namespace TKVImage {

QImage LoadFromResourceName(const QString &resourceName)
{
    QString name = resourceName.trimmed().toUpper();
    // Swapped before loading, so the error below names the placeholder, not the requested name.
    if (!KVRes::HasImage(name))
        name = QStringLiteral("KV_NOIMAGE32");
    QImage img = KVRes::LoadImage(name);
    if (img.isNull())
        throw EKVError(QStringLiteral("O recurso não foi encontrado no cadastro do sistema\r\n\r\nRecurso :") + name);
    return img;
}

QImage LoadFromStreamStr(const QByteArray &bytes)
{
    if (bytes.trimmed().isEmpty())
        return QImage();
    const QByteArray head = bytes.left(20).toUpper();
    // Guesses the format from markers in the first 20 bytes, PNG before BM; anything else is tried
    // as JPEG.
    const char *format = head.contains("PNG") ? "PNG" : (head.contains("BM") ? "BMP" : "JPEG");
    QImage img;
    // The second try lets Qt detect the format from the content when the guess was wrong.
    if (!img.loadFromData(bytes, format) && !img.loadFromData(bytes))
        throw EKVError(QStringLiteral("A imagem não pôde ser lida (formato não reconhecido)."));
    return img;
}

void LoadFromStreamStr(const QByteArray &bytes, QLabel *image, bool stretch)
{
    const QImage img = LoadFromStreamStr(bytes);
    if (!image || img.isNull())
        return;
    image->setScaledContents(stretch);
    image->setPixmap(QPixmap::fromImage(img));
}

bool LoadFromFile(QLabel *image)
{
    const QString file = KVWindows::OpenDialog(
        QStringLiteral("Imagem PNG(*.png)|*.png|Imagem JPEG(*.jpeg;*.jpg)|*.jpeg;*.jpg|Todos os Arquivos (*.*)|*.*"),
        QString(),
        QString(),
        QString(),
        QString());
    if (file.isEmpty())
        return false;
    LoadFromFile(image, file);
    return true;
}

void LoadFromFile(QLabel *image, const QString &fileName)
{
    QImage img(fileName);
    if (img.isNull())
        throw EKVError(QStringLiteral("Não foi possível ler a imagem \"") + fileName + QStringLiteral("\"."));
    if (image)
        image->setPixmap(QPixmap::fromImage(img));
}

} // namespace TKVImage
