#pragma once
// A grid whose given width, with the frames and scroll bars here, cannot show
// the columns it was given side by side grows until it can: a grid that
// scrolls sideways hides whole columns.
#include <QStyle>
#include <algorithm>

#include "forms/stringgrid.h"

namespace qrl::forms {

// The width at which `grid` shows all its columns, the fixed one included,
// with a vertical scroll bar beside them.
inline int WidthForAllColumns(const StringGrid& grid) {
  int width = 2 * grid.frameWidth() + grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
  for (int col = 0; col < grid.ColCount(); ++col) width += grid.ShownColWidth(col);
  return width;
}

// Widens `grid` to that width when it is narrower; its place and height stay.
// Call it once its columns have their widths. Returns how many pixels it grew,
// so that its window can grow as much and keep its margins.
inline int WidenToShowAllColumns(StringGrid& grid) {
  const int before = grid.width();
  grid.resize(std::max(before, WidthForAllColumns(grid)), grid.height());
  return grid.width() - before;
}

}  // namespace qrl::forms
