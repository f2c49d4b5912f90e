#pragma once
// Named pictures of the program. A name is looked up in upper case, first as a
// PNG file among the program's Qt resources (":/images/NAME.png", copied from a
// freely licensed icon theme, see resources/images/icons.txt), then among the
// pictures a subsystem registers. The size ends the name (KV_FIND16).
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <functional>

class QLabel;

namespace KVRes {

// True when a picture of that name exists (case ignored).
bool HasImage(const QString &name);
// The picture, or a null image when there is none of that name.
QImage LoadImage(const QString &name);
// The picture as an icon for actions and buttons (an empty icon when unknown).
QIcon LoadIcon(const QString &name);
// The size carried by a name: 16 for KV_FIND16; 32 when it ends in no size.
int SizeOfName(const QString &name);
// A stand-in for a name the program's files lack (the program's own names all
// have a file; the picture-name test sees to it).
void RegisterImage(const QString &name, std::function<QImage(int size)> draw);

// Puts the named picture into the label, NO_PICTURE32 when the name is unknown.
// A picture that cannot be loaded leaves the label empty.
void GetImage32(QLabel *image, const QString &imageName);
void GetImage48(QLabel *image, const QString &imageName);
// Transparent, centred, no border, takes no focus and no clicks.
void PrepareImage(QLabel *image);

} // namespace KVRes
