#pragma once
// The Tab order of a window follows its layout, top to bottom, left to right,
// whatever order its controls were made in.
#include <QRect>
#include <cstddef>
#include <vector>

class QWidget;

namespace qrl::forms {

// The reading order of places on a window: indices into `places`. The
// places are cut into bands by horizontal lines that cross none of them, read
// top to bottom; a band that no such line cuts is cut in two by the vertical
// line with the widest gap around it that crosses none of them, read left
// to right; and so on inside each part. So a row of edits is read across
// before the row below it, a column of controls beside a tall grid after the
// grid, and a narrow column of buttons beside the rows of a grid with those
// rows. Places that overlap so that no line parts them follow their top-left
// corners, row by row.
std::vector<size_t> LayoutOrder(const std::vector<QRect>& places);

// The controls of `window` that can take the focus, in the order of its
// focus chain; the parts of a control (the edit of a spin box, a grid's cell
// editor) are left to the control.
std::vector<QWidget*> FocusControls(QWidget& window);

// Chains `window`'s controls for Tab and Shift+Tab in the LayoutOrder of
// their places.
void TabInLayoutOrder(QWidget& window);

}  // namespace qrl::forms
