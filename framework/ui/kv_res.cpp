/*
 * Finds pictures by name and puts them into icons and labels. Lookups trim and upper-case the
 * name, try the resource file and then a table of drawing functions that subsystems fill at run
 * time. HasImage and LoadImage follow the same order, so a file wins over a registered drawer of
 * the same name.
 */
#include "framework/ui/kv_res.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <map>

namespace {

using Drawer = std::function<QImage(int)>;

// Pictures a subsystem adds at run time, looked up after the program's files.
std::map<QString, Drawer> &registered()
{
    // Built on first use, so registering works even during static initialization.
    static std::map<QString, Drawer> table;
    return table;
}

QString resourcePath(const QString &upper) { return QStringLiteral(":/images/") + upper + QStringLiteral(".png"); }

} // namespace

namespace KVRes {

int SizeOfName(const QString &name)
{
    // Sizes end the name (KV_FIND16, KV_ZOOMCURRENT10016 is 100 % at 16 pixels).
    static const QRegularExpression trailing(QStringLiteral("(16|32|48)$"));
    const auto m = trailing.match(name.trimmed());
    // KV_FIND48 gives 48; KV_FIND24 matches none of the three sizes and gives 32.
    return m.hasMatch() ? m.captured(1).toInt() : 32;
}

bool HasImage(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    if (upper.isEmpty())
        return false;
    return QFile::exists(resourcePath(upper)) || registered().count(upper) > 0;
}

QImage LoadImage(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    if (upper.isEmpty())
        return QImage();
    // One pixel format for every picture, whatever the file's own.
    if (QFile::exists(resourcePath(upper)))
        return QImage(resourcePath(upper), "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto it = registered().find(upper);
    if (it == registered().end())
        return QImage();
    // Drawn anew on each call, at the size the name ends in; the result is not converted to the
    // format used for files.
    return it->second(SizeOfName(upper));
}

QIcon LoadIcon(const QString &name) { return QIcon(QPixmap::fromImage(LoadImage(name))); }

void RegisterImage(const QString &name, std::function<QImage(int)> draw)
{
    // Registering a name again replaces its earlier drawer.
    registered()[name.trimmed().toUpper()] = std::move(draw);
}

void GetImage32(QLabel *image, const QString &imageName)
{
    if (!image)
        return;
    const QString name = HasImage(imageName) ? imageName : QStringLiteral("NO_PICTURE32");
    // Cleared first so that an old picture does not remain when loading fails.
    image->clear();
    const QImage img = LoadImage(name);
    if (!img.isNull())
        image->setPixmap(QPixmap::fromImage(img));
}

// The size comes from the name alone, so both methods share one path, including the 32 pixel
// fallback.
void GetImage48(QLabel *image, const QString &imageName) { GetImage32(image, imageName); }

void PrepareImage(QLabel *image)
{
    if (!image)
        return;
    image->setAttribute(Qt::WA_TranslucentBackground);
    image->setAutoFillBackground(false);
    image->setAlignment(Qt::AlignCenter);
    image->setFrameShape(QFrame::NoFrame);
    image->setFocusPolicy(Qt::NoFocus);
    // Mouse events pass through to the widget beneath the label.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace KVRes
