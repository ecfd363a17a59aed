#pragma once

class QWidget;

// The wheel changes only the control with the focus: a combo box, date picker or up-down
// that the user is not working in lets the wheel pass to the area around it, which scrolls,
// so scrolling a window never changes a value that passes under the pointer. With the focus, the
// control takes the wheel as before.
namespace WheelFocus {

// Applies the rule to every such control below root, also to those created later.
void install(QWidget *root);

} // namespace WheelFocus
