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
//   scroll bar, without scrolling sideways.
// Combo boxes, scroll bars, menus and grid cells are named by Qt itself and
// left out. Failures are reported through gtest, each with the window's and
// the control's names.
#include <QWidget>

namespace qrl::test {

void ExpectWindowKeepsTheRules(QWidget& window);

// Shows `window` and makes it the active one, as a user opening it does
// (its show and activation handlers run), then checks it.
void OpenAndExpectWindowKeepsTheRules(QWidget& window);

}  // namespace qrl::test
