/*
 * Supplies toolbar icons, preferring the desktop's icon theme and falling back to pictures painted
 * here. icon sets up the theme search paths and names once, then looks the picture up by its
 * standard theme name, unless it has no name or the packaged theme draws it too pale. In those
 * cases, and as the fallback inside fromTheme, it uses ownIcon, which paints each picture on a
 * 24-unit grid and scales it into pixmaps of four sizes.
 */
#include "app/ToolBarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

#include <cmath>

namespace ToolBarPictures {

namespace {

// The icon theme that the set-up script installs; used where no desktop names a theme, as
// under a bare X server or the offscreen platform.
const QString packagedTheme = QStringLiteral("Adwaita");

// A static flag limits this to one run per process; every icons folder under the generic data
// locations is added to the theme search paths unless already there.
void useIconTheme() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // The existing search paths stay first, so the data-location folders are searched after them.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &dir :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
        if (!paths.contains(dir))
            paths << dir;
    QIcon::setThemeSearchPaths(paths);
    const QString hicolor = QStringLiteral("hicolor");
    // An empty theme name or the bare hicolor base is replaced; a theme the desktop named stays.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == hicolor)
        QIcon::setThemeName(packagedTheme);
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == hicolor)
        QIcon::setFallbackThemeName(packagedTheme);
}

const QColor outline(0x30, 0x30, 0x30);
const QColor paper(0xfc, 0xfc, 0xfc);
const QColor titleBar(0x35, 0x65, 0xb0);
const QColor green(0x2e, 0x8b, 0x3e);

// A sheet with a folded top-right corner: the outline cuts the corner 4 units deep and the two
// extra lines draw the fold.
void page(QPainter &p, const QRectF &r) {
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(outline, 1));
    p.setBrush(paper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
    p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

void lines(QPainter &p, const QRectF &r, int count) {
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(r.left(), r.top() + 2.5 * i), QPointF(r.right(), r.top() + 2.5 * i));
}

// A window frame with a 3.5-unit title bar drawn over its top edge.
void window(QPainter &p, const QRectF &r) {
    p.setPen(QPen(outline, 1));
    p.setBrush(paper);
    p.drawRect(r);
    p.setBrush(titleBar);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 3.5));
}

void arrow(QPainter &p, bool left) {
    // A left-pointing arrow within the 24-unit grid, its tip at x 4.
    QPolygonF shape{{4, 12}, {11, 5}, {11, 9}, {20, 9}, {20, 15}, {11, 15}, {11, 19}};
    if (!left)
        for (QPointF &pt : shape)
            pt.setX(24 - pt.x());
    p.setPen(QPen(green.darker(140), 1));
    p.setBrush(green);
    p.drawPolygon(shape);
}

void draw(QPainter &p, Picture picture) {
    // With antialiasing, outlines at half-unit coordinates and 1-unit pens cover a single pixel
    // row at the 24-pixel size.
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case Picture::New:
        page(p, QRectF(5.5, 2.5, 13, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf0, 0xc0, 0x20));
        p.drawEllipse(QPointF(6, 6), 4, 4);
        break;
    case Picture::Open:
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(0xd8, 0xa8, 0x40));
        p.drawPolygon(
            QPolygonF{{2.5, 5.5}, {9, 5.5}, {11, 7.5}, {19.5, 7.5}, {19.5, 19.5}, {2.5, 19.5}});
        p.setBrush(QColor(0xf4, 0xcc, 0x60));
        p.drawPolygon(QPolygonF{{5.5, 10.5}, {22.5, 10.5}, {19.5, 19.5}, {2.5, 19.5}});
        break;
    case Picture::Save:
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(0x40, 0x60, 0xa0));
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.setBrush(paper);
        p.drawRect(QRectF(6.5, 3.5, 11, 7));
        p.setBrush(QColor(0xb0, 0xb0, 0xb0));
        p.drawRect(QRectF(7.5, 14.5, 9, 6));
        break;
    case Picture::Cut:
        p.setPen(QPen(outline, 1.6));
        p.drawLine(QPointF(8, 2), QPointF(15, 15));
        p.drawLine(QPointF(16, 2), QPointF(9, 15));
        p.setBrush(QColor(0xc0, 0x30, 0x30));
        p.drawEllipse(QPointF(7, 18), 3.5, 3.5);
        p.drawEllipse(QPointF(17, 18), 3.5, 3.5);
        break;
    case Picture::Copy:
        page(p, QRectF(3.5, 2.5, 11, 14));
        page(p, QRectF(9.5, 7.5, 11, 14));
        lines(p, QRectF(11.5, 13, 7, 6), 3);
        break;
    case Picture::Paste:
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(0xa0, 0x70, 0x40));
        p.drawRoundedRect(QRectF(4.5, 4.5, 15, 18), 1.5, 1.5);
        p.setBrush(paper);
        p.drawRect(QRectF(7.5, 8.5, 9, 11));
        p.setBrush(QColor(0xb0, 0xb0, 0xb0));
        p.drawRect(QRectF(8.5, 2.5, 7, 4));
        lines(p, QRectF(9, 11, 6, 7), 3);
        break;
    case Picture::TileVertically:
        window(p, QRectF(2.5, 4.5, 9, 15));
        window(p, QRectF(12.5, 4.5, 9, 15));
        break;
    case Picture::Cascade:
        window(p, QRectF(2.5, 2.5, 12, 10));
        window(p, QRectF(6.5, 6.5, 12, 10));
        window(p, QRectF(10.5, 10.5, 12, 10));
        break;
    case Picture::ArrangeIcons:
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(0xe8, 0xe8, 0xe8));
        p.drawRect(QRectF(1.5, 2.5, 21, 19));
        p.setBrush(titleBar);
        p.drawRect(QRectF(3.5, 16.5, 8, 3));
        p.drawRect(QRectF(12.5, 16.5, 8, 3));
        p.drawRect(QRectF(3.5, 11.5, 8, 3));
        break;
    case Picture::Print:
        p.setPen(QPen(outline, 1));
        p.setBrush(paper);
        p.drawRect(QRectF(6.5, 2.5, 11, 8));
        p.setBrush(QColor(0x80, 0x80, 0x80));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 1.5, 1.5);
        p.setBrush(paper);
        p.drawRect(QRectF(6.5, 15.5, 11, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x40, 0xc0, 0x40));
        p.drawEllipse(QPointF(18.5, 12.5), 1, 1);
        break;
    case Picture::Computer:
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(0xc8, 0xc8, 0xc8));
        p.drawRect(QRectF(2.5, 3.5, 19, 13));
        p.setBrush(QColor(0x50, 0x90, 0xd0));
        p.drawRect(QRectF(4.5, 5.5, 15, 9));
        p.setBrush(QColor(0xc8, 0xc8, 0xc8));
        p.drawRect(QRectF(9.5, 16.5, 5, 3));
        p.drawRect(QRectF(6.5, 19.5, 11, 2));
        break;
    case Picture::Undo: {
        QPainterPath path;
        path.moveTo(7, 9);
        path.cubicTo(QPointF(16, 6), QPointF(22, 12), QPointF(15, 20));
        p.setPen(QPen(QColor(0x30, 0x50, 0x90), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x50, 0x90));
        p.drawPolygon(QPolygonF{{2, 10}, {9, 4}, {10, 13}});
        break;
    }
    case Picture::Back:
        arrow(p, true);
        break;
    case Picture::Forward:
        arrow(p, false);
        break;
    case Picture::Stop: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees and stepping by 45 puts flat edges at the top, bottom and
            // sides; the radius is 9.5 around the grid centre (12, 12).
            const double a = (22.5 + 45 * i) * 3.14159265358979 / 180;
            octagon << QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a));
        }
        p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        p.drawPolygon(octagon);
        p.setPen(QPen(Qt::white, 2.2));
        p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
        p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
        break;
    }
    case Picture::Refresh:
        p.setPen(QPen(green, 2.5));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree: the sweep starts at the top and runs 270
        // degrees counterclockwise, leaving the top-right quarter open, and the arrow head sits at
        // the top where the arc starts.
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPolygon(QPolygonF{{11, 1}, {17, 4.5}, {11, 8.5}});
        break;
    case Picture::Home:
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(0xc0, 0x40, 0x30));
        p.drawPolygon(QPolygonF{{12, 2.5}, {22, 11.5}, {2, 11.5}});
        p.setBrush(paper);
        p.drawRect(QRectF(5.5, 11.5, 13, 9));
        p.setBrush(QColor(0x90, 0x60, 0x30));
        p.drawRect(QRectF(10.5, 14.5, 4, 6));
        break;
    case Picture::Search:
        p.setPen(QPen(outline, 3));
        p.drawLine(QPointF(14, 14), QPointF(21, 21));
        p.setPen(QPen(outline, 1.5));
        p.setBrush(QColor(0xc0, 0xe0, 0xf8));
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        break;
    }
}

} // namespace

// The name under which the picture is looked up in the icon theme; the three window arrangements
// return an empty name.
QString themeName(Picture picture) {
    switch (picture) {
    case Picture::New:
        return QStringLiteral("document-new");
    case Picture::Open:
        return QStringLiteral("document-open");
    case Picture::Save:
        return QStringLiteral("document-save");
    case Picture::Cut:
        return QStringLiteral("edit-cut");
    case Picture::Copy:
        return QStringLiteral("edit-copy");
    case Picture::Paste:
        return QStringLiteral("edit-paste");
    case Picture::Print:
        return QStringLiteral("document-print");
    case Picture::Computer:
        return QStringLiteral("computer");
    case Picture::Undo:
        return QStringLiteral("edit-undo");
    case Picture::Back:
        return QStringLiteral("go-previous");
    case Picture::Forward:
        return QStringLiteral("go-next");
    case Picture::Stop:
        return QStringLiteral("process-stop");
    case Picture::Refresh:
        return QStringLiteral("view-refresh");
    case Picture::Home:
        return QStringLiteral("go-home");
    case Picture::Search:
        return QStringLiteral("edit-find");
    case Picture::TileVertically:
    case Picture::Cascade:
    case Picture::ArrangeIcons:
        break;
    }
    // The window arrangements have no standard name: always our own drawing.
    return {};
}

QIcon ownIcon(Picture picture) {
    QIcon icon;
    // Four pixmap sizes let the icon pick the nearest one for each toolbar size; each is scaled
    // from the 24-unit grid, so at 16 pixels the drawing shrinks to two thirds.
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        // Filled transparent first, since a new QPixmap's contents are undefined.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.scale(size / 24.0, size / 24.0);
        draw(p, picture);
        // The painter is ended before the pixmap is added to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

namespace {

// The packaged theme draws these in white and pale grey, so that enabled they look disabled.
bool paleInTheme(Picture picture) {
    return picture == Picture::Back || picture == Picture::Forward || picture == Picture::Refresh ||
           picture == Picture::Home;
}

} // namespace

QIcon icon(Picture picture) {
    useIconTheme();
    const QString name = themeName(picture);
    // An empty name or a pale picture takes the painted icon alone; otherwise the theme's icon,
    // with the painted one as the fallback when the theme lacks the name. ownIcon is painted in
    // both branches.
    return name.isEmpty() || paleInTheme(picture) ? ownIcon(picture)
                                                  : QIcon::fromTheme(name, ownIcon(picture));
}

} // namespace ToolBarPictures
