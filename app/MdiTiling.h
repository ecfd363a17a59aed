#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the Window menu's commands place the child windows in the main window's client area:
// tiled in strips or columns by the tile mode, cascaded so that every title bar shows, and
// minimised windows in rows along the bottom edge. QMdiArea tiles only in its own grid and
// has no call that arranges the minimised windows.
namespace MdiTiling {

// Horizontal: the windows lie one above the other (wide strips); Vertical: side by side.
enum class TileMode { Horizontal, Vertical };

// The rectangles of `count` windows tiled in `area`, in window order. The windows form
// floor(sqrt(count)) rows of columns (Vertical) or columns of rows (Horizontal); the last
// column (row) takes the windows left over.
QList<QRect> tile(qsizetype count, const QRect &area, TileMode mode);

// The rectangles of `count` cascaded windows in `area`, from the back window to the front
// one. Each window steps `step` pixels (its title bar) right and down from the one behind it,
// and all have one size, so that the front window still lies inside the area; when the area
// holds no more steps the cascade starts again at the top-left corner.
QList<QRect> cascade(qsizetype count, const QRect &area, int step);

// The top-left corners of minimised windows of the given sizes: a row from the bottom-left
// corner of `area`, left to right, continuing in a row above when the area's width is full.
QList<QPoint> arrangeIcons(const QList<QSize> &sizes, const QRect &area);

} // namespace MdiTiling
