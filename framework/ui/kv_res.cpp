#include "framework/ui/kv_res.h"

#include <QFile>
#include <cmath>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <map>

namespace {

using Drawer = std::function<QImage(int)>;

QImage canvas(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Every icon is drawn on a 16-unit grid scaled to the requested size.
template <class F>
Drawer drawn(F paint)
{
    return [paint](int size) {
        QImage img = canvas(size);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        paint(p);
        return img;
    };
}

void circleWithGlyph(QPainter &p, QColor fill, QColor edge, const QString &glyph)
{
    p.setPen(QPen(edge, 0.8));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, glyph);
}

void warningTriangle(QPainter &p)
{
    QPolygonF tri;
    tri << QPointF(8, 1) << QPointF(15.2, 14.5) << QPointF(0.8, 14.5);
    p.setPen(QPen(QColor(160, 110, 0), 0.8));
    p.setBrush(QColor(255, 204, 0));
    p.drawPolygon(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(7.2, 5, 1.6, 5.6), 0.6, 0.6);
    p.drawEllipse(QRectF(7.1, 11.5, 1.8, 1.8));
}

void cross(QPainter &p, QColor color, qreal width)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
}

void noPicture(QPainter &p)
{
    p.setPen(QPen(QColor(128, 128, 128), 0.8));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(190, 60, 60), 1.0));
    p.drawLine(QPointF(2, 14), QPointF(14, 2));
}

std::map<QString, Drawer> &drawers()
{
    static std::map<QString, Drawer> table = [] {
        std::map<QString, Drawer> t;
        const Drawer information = drawn([](QPainter &p) {
            circleWithGlyph(p, QColor(40, 110, 200), QColor(20, 70, 140), QStringLiteral("i"));
        });
        const Drawer error = drawn([](QPainter &p) {
            p.setPen(QPen(QColor(140, 20, 20), 0.8));
            p.setBrush(QColor(215, 40, 40));
            p.drawEllipse(QRectF(1, 1, 14, 14));
            cross(p, Qt::white, 2.0);
        });
        const Drawer stop = drawn([](QPainter &p) {
            QPolygonF oct;
            for (int i = 0; i < 8; ++i) {
                const double a = (22.5 + 45.0 * i) * 3.14159265358979 / 180.0;
                oct << QPointF(8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
            }
            p.setPen(QPen(QColor(120, 10, 10), 0.8));
            p.setBrush(QColor(200, 30, 30));
            p.drawPolygon(oct);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4, 7, 8, 2));
        });
        const Drawer warning = drawn([](QPainter &p) { warningTriangle(p); });
        const Drawer question = drawn([](QPainter &p) {
            circleWithGlyph(p, QColor(40, 110, 200), QColor(20, 70, 140), QStringLiteral("?"));
        });
        const Drawer check = drawn([](QPainter &p) {
            p.setPen(QPen(QColor(30, 140, 40), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        });
        const Drawer close = drawn([](QPainter &p) { cross(p, QColor(200, 30, 30), 2.4); });
        const Drawer find = drawn([](QPainter &p) {
            p.setPen(QPen(QColor(60, 60, 60), 1.6));
            p.setBrush(QColor(200, 225, 250));
            p.drawEllipse(QRectF(1.5, 1.5, 8.5, 8.5));
            p.setPen(QPen(QColor(90, 60, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        });
        const Drawer filter = drawn([](QPainter &p) {
            QPolygonF funnel;
            funnel << QPointF(1.5, 2) << QPointF(14.5, 2) << QPointF(9.5, 8) << QPointF(9.5, 14) << QPointF(6.5, 12)
                   << QPointF(6.5, 8);
            p.setPen(QPen(QColor(40, 70, 130), 0.8));
            p.setBrush(QColor(90, 140, 210));
            p.drawPolygon(funnel);
        });
        const Drawer tickError = drawn([](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(215, 40, 40));
            p.drawEllipse(QRectF(2, 2, 12, 12));
            p.scale(0.75, 0.75);
            p.translate(2.7, 2.7);
            cross(p, Qt::white, 2.4);
        });
        const Drawer tickWarning = drawn([](QPainter &p) { warningTriangle(p); });
        const Drawer tickInformation = drawn([](QPainter &p) {
            p.scale(0.85, 0.85);
            p.translate(1.4, 1.4);
            circleWithGlyph(p, QColor(40, 110, 200), QColor(20, 70, 140), QStringLiteral("i"));
        });
        const Drawer none = drawn([](QPainter &p) { noPicture(p); });
        for (const char *size : {"16", "32", "48"}) {
            const QString s = QLatin1String(size);
            t[QStringLiteral("KV_INFORMATION") + s] = information;
            t[QStringLiteral("KV_WARNING") + s] = warning;
            t[QStringLiteral("KV_ERROR") + s] = error;
            t[QStringLiteral("KV_STOP") + s] = stop;
            t[QStringLiteral("KV_QUESTION") + s] = question;
            t[QStringLiteral("KV_CHECK") + s] = check;
            t[QStringLiteral("KV_CLOSE") + s] = close;
            t[QStringLiteral("KV_FIND") + s] = find;
            t[QStringLiteral("KV_FILTER") + s] = filter;
            t[QStringLiteral("KV_TICKERROR") + s] = tickError;
            t[QStringLiteral("KV_TICKWARNING") + s] = tickWarning;
            t[QStringLiteral("KV_TICKINFORMATION") + s] = tickInformation;
        }
        t[QStringLiteral("KV_NOIMAGE16")] = none;
        t[QStringLiteral("KV_NOIMAGE32")] = none;
        t[QStringLiteral("NO_PICTURE32")] = none;
        return t;
    }();
    return table;
}

QString resourcePath(const QString &upper)
{
    return QStringLiteral(":/images/") + upper + QStringLiteral(".png");
}

} // namespace

namespace KVRes {

int SizeOfName(const QString &name)
{
    static const QRegularExpression trailing(QStringLiteral("(\\d+)$"));
    const auto m = trailing.match(name);
    const int size = m.hasMatch() ? m.captured(1).toInt() : 0;
    return size > 0 && size <= 256 ? size : 32;
}

bool HasImage(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    if (upper.isEmpty())
        return false;
    return QFile::exists(resourcePath(upper)) || drawers().count(upper) > 0;
}

QImage LoadImage(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    if (upper.isEmpty())
        return QImage();
    if (QFile::exists(resourcePath(upper))) {
        QImage img(resourcePath(upper), "PNG");
        return img;
    }
    auto it = drawers().find(upper);
    if (it == drawers().end())
        return QImage();
    return it->second(SizeOfName(upper));
}

QIcon LoadIcon(const QString &name)
{
    return QIcon(QPixmap::fromImage(LoadImage(name)));
}

void RegisterImage(const QString &name, std::function<QImage(int)> draw)
{
    drawers()[name.trimmed().toUpper()] = std::move(draw);
}

void GetImage32(QLabel *image, const QString &imageName)
{
    if (!image)
        return;
    const QString name = HasImage(imageName) ? imageName : QStringLiteral("NO_PICTURE32");
    image->clear();
    const QImage img = LoadImage(name);
    if (!img.isNull())
        image->setPixmap(QPixmap::fromImage(img));
}

void GetImage48(QLabel *image, const QString &imageName)
{
    GetImage32(image, imageName);
}

void PrepareImage(QLabel *image)
{
    if (!image)
        return;
    image->setAttribute(Qt::WA_TranslucentBackground);
    image->setAutoFillBackground(false);
    image->setAlignment(Qt::AlignCenter);
    image->setFrameShape(QFrame::NoFrame);
    image->setFocusPolicy(Qt::NoFocus);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace KVRes
