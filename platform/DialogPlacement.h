#pragma once

#include <QPoint>

class QWidget;

// Borders and places of the program's modal dialogs: a fixed size with only a close button,
// and a place on the screen the user can see whole.
namespace DialogPlacement {

// A dialog border with only the system menu and the close button: no minimise or maximise
// button. The dialog also fixes its size.
void setDialogBorder(QWidget *dialog);

// Centres the client area on its screen at every showing.
void centreOnScreen(QWidget *dialog);

// Shows the client area at `topLeft`, moved up and left as far as needed to keep it on its
// screen.
void keepOnScreen(QWidget *dialog, QPoint topLeft);

} // namespace DialogPlacement
