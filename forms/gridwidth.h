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
  for (int col = 0; col < grid.ColCount(); ++col) width += grid.ColWidth(col);
  return width;
}

// Widens `grid` to that width when it is narrower; its place and height stay.
// Call it once its columns have their widths.
inline void WidenToShowAllColumns(StringGrid& grid) {
  grid.resize(std::max(grid.width(), WidthForAllColumns(grid)), grid.height());
}

}  // namespace qrl::forms
