#pragma once
// The rules every window of the programs keeps, checked on a shown window as
// an assistive client and a user see it:
// - the window has an object name and is named by its caption;
// - a button, check box, radio item or group box that shows a caption is
//   named by it; one that shows only a picture or a glyph, like every other
//   control without a caption (edit, grid, list, image, scroll box), carries
//   its object name as accessible name;
// - a label is read by its text: its accessible name is empty or that text
//   (a label that shows a picture instead is an image, named like one);
// - a label's text fits its width, and the caption of an edit ends before it;
// - a grid shows all its columns side by side, with room for a vertical
//   scroll bar, without scrolling sideways, and each heading and cell text
//   whole;
// - the window is a frame to an assistive client, or a dialog where it is
//   modal.
// Combo boxes, scroll bars, menus and grid cells are named by Qt itself and
// left out. Failures are reported through gtest, each with the window's and
// the control's names.
#include <QWidget>
#include <initializer_list>

namespace qrl::test {

void ExpectWindowKeepsTheRules(QWidget& window);

// The keyboard rules, checked with real keys on a shown, active window:
// - Tab from the first control visits every enabled control that takes the
//   focus (edits, buttons, check boxes, a radio group by its checked item,
//   lists, grids, scroll bars and scroll boxes) once and comes back to it;
//   Shift+Tab visits them in the reverse order; Tab never stays in a control
//   nor changes what it holds (a grid's cell, an edit's text);
// - Tab follows the layout: the next control is never further left in the
//   same row, higher up in the same column, or higher up and further left;
// - a scroll bar of its own takes the focus, and arrows, PgUp/PgDn and
//   Home/End move it; a scroll box takes the focus and its arrows move it.
void ExpectKeyboardReachesEveryControl(QWidget& window);

// Each named control of `window` is an image to an assistive client.
void ExpectPicturesAreImages(QWidget& window, std::initializer_list<const char*> names);

// Shows `window` and makes it the active one, as a user opening it does
// (its show and activation handlers run), then checks it: the rules above
// and the keyboard rules.
void OpenAndExpectWindowKeepsTheRules(QWidget& window);

}  // namespace qrl::test
