#pragma once

#include <QIcon>

// The pictures of the main window's tool-bar buttons: the desktop's icon theme where it has a
// picture of the command's standard name, our own drawing where it has none and for the
// browser's back, forward, refresh and home, which the packaged theme draws pale.
namespace ToolBarPictures {

enum class Picture {
    New,
    Open,
    Save,
    Cut,
    Copy,
    Paste,
    TileVertically,
    Cascade,
    ArrangeIcons,
    Print,
    Computer,
    Undo,
    Back,
    Forward,
    Stop,
    Refresh,
    Home,
    Search,
};

QIcon icon(Picture picture);

// Our own drawing of a picture, as shown where no icon theme has one.
QIcon ownIcon(Picture picture);

// The standard (freedesktop) icon name of a picture; empty where the standard names none.
QString themeName(Picture picture);

} // namespace ToolBarPictures
