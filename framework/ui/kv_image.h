#pragma once
// Pictures from the program's resources, from files, or from image bytes.
#include <QByteArray>
#include <QImage>
#include <QString>

class QLabel;

namespace TKVImage {
// KV_NOIMAGE32 when the name is unknown; raises EKVError when it cannot be decoded.
QImage LoadFromResourceName(const QString &resourceName);
// Bytes of a PNG, BMP or JPEG file; a null image for empty bytes. Raises
// EKVError when the bytes are not a picture. Decoded in memory, no file written.
QImage LoadFromStreamStr(const QByteArray &bytes);
void LoadFromStreamStr(const QByteArray &bytes, QLabel *image, bool stretch = false);
// Asks for a PNG or JPEG file and loads it; false when cancelled.
bool LoadFromFile(QLabel *image);
void LoadFromFile(QLabel *image, const QString &fileName);
} // namespace TKVImage
