#pragma once
// What an assistive client (a screen reader, an AT-SPI test) is told a
// window or control is, where Qt's own answer is wrong: a plain widget is
// reported as a filler, yet a program window is a frame and a picture an
// image. Qt already reports main windows as frames and dialogs as dialogs.
#include <QAccessible>

class QWidget;

namespace qrl::forms {

// From now on `widget` is reported with `role`. Call it before anyone asks
// for the widget's accessible interface, which is made once (in practice:
// where the widget is made).
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// The role a program window has: a dialog for a modal window (a QDialog), a
// frame for every other.
void SetWindowRole(QWidget* window);

inline void ShowAsPicture(QWidget* picture) { SetAccessibleRole(picture, QAccessible::Graphic); }

}  // namespace qrl::forms
