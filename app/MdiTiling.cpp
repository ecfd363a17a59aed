/*
 * Turns window counts or sizes and a free client area into plain rectangles or corners, without
 * touching any widget. The main window collects the windows, calls one of these functions and
 * applies the results in the same order. tile and cascade return an empty list for a non-positive
 * count or an empty area.
 */
#include "app/MdiTiling.h"

#include <QtMath>

#include <algorithm>

namespace MdiTiling {

QList<QRect> tile(qsizetype count, const QRect &area, TileMode mode) {
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    // Worked out for side-by-side columns; the horizontal mode is the same grid transposed.
    const bool transpose = mode == TileMode::Horizontal;
    const int width = transpose ? area.height() : area.width();
    const int height = transpose ? area.width() : area.height();
    // Example: 5 windows give 2 rows and 5/2 = 2 columns; the first column holds 2 windows, and
    // the last holds the remaining 3 at a third of the height each.
    const int rows = std::max(1, int(std::sqrt(double(count))));
    const int columns = int(count / rows);
    // Integer division can leave a few pixels unused at the far edge.
    const int columnWidth = width / columns;
    qsizetype placed = 0;
    for (int c = 0; c < columns; ++c) {
        const int inColumn = c == columns - 1 ? int(count - placed) : rows;
        const int rowHeight = height / inColumn;
        for (int r = 0; r < inColumn; ++r, ++placed) {
            const QRect cell(c * columnWidth, r * rowHeight, columnWidth, rowHeight);
            // For the horizontal mode, x and y and width and height are swapped back into the
            // area's coordinates.
            rects << (transpose ? QRect(area.left() + cell.top(), area.top() + cell.left(),
                                        cell.height(), cell.width())
                                : cell.translated(area.topLeft()));
        }
    }
    return rects;
}

QList<QRect> cascade(qsizetype count, const QRect &area, int step) {
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    step = std::max(step, 1);
    // As many steps as a third of the area's height holds.
    const int steps = area.height() / (3 * step);
    const QSize size(std::max(area.width() - steps * step, 1), area.height() - steps * step);
    for (qsizetype i = 0; i < count; ++i) {
        const int offset = int(i % (steps + 1)) * step;
        rects << QRect(area.topLeft() + QPoint(offset, offset), size);
    }
    return rects;
}

QList<QPoint> arrangeIcons(const QList<QSize> &sizes, const QRect &area) {
    QList<QPoint> corners;
    int x = area.left();
    int bottom = area.top() + area.height();
    int rowHeight = 0;
    for (const QSize &size : sizes) {
        // A row wraps only once it holds an icon, so an icon wider than the area still gets placed
        // at the left edge.
        if (x > area.left() && x + size.width() > area.left() + area.width()) {
            // The new row sits above the previous one, by the height of that row's tallest icon.
            bottom -= rowHeight;
            x = area.left();
            rowHeight = 0;
        }
        corners << QPoint(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return corners;
}

} // namespace MdiTiling
