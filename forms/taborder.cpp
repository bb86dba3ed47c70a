#include "forms/taborder.h"

#include <QWidget>
#include <algorithm>

namespace qrl::forms {

namespace {

using Edge = int (*)(const QRect&);

// Splits `indices` where a line crosses no place: `start` and `end` give each
// place's extent across that line.
std::vector<std::vector<size_t>> CutAcross(std::vector<size_t> indices, const std::vector<QRect>& places, Edge start,
                                           Edge end) {
  std::stable_sort(indices.begin(), indices.end(),
                   [&](size_t a, size_t b) { return start(places[a]) < start(places[b]); });
  std::vector<std::vector<size_t>> parts;
  int reach = 0;
  for (size_t index : indices) {
    if (parts.empty() || start(places[index]) >= reach) {
      parts.emplace_back();
      reach = end(places[index]);
    }
    parts.back().push_back(index);
    reach = std::max(reach, end(places[index]));
  }
  return parts;
}

int Top(const QRect& r) { return r.top(); }
int Bottom(const QRect& r) { return r.top() + r.height(); }  // just below
int Left(const QRect& r) { return r.left(); }
int Right(const QRect& r) { return r.left() + r.width(); }  // just right of it

// The parts of a column cut, put back into two: those left of the widest gap
// and those right of it. A narrow column of small controls beside a tall one
// (the clear buttons beside the rows of a grid) so stays with it and is read
// row by row with it, while the window's main columns part.
std::vector<std::vector<size_t>> AtWidestGap(const std::vector<std::vector<size_t>>& parts,
                                             const std::vector<QRect>& places) {
  if (parts.size() <= 2) return parts;
  auto edge = [&](const std::vector<size_t>& part, Edge side, const auto& pick) {
    int at = side(places[part.front()]);
    for (size_t index : part) at = pick(at, side(places[index]));
    return at;
  };
  const auto least = [](int a, int b) { return std::min(a, b); };
  const auto most = [](int a, int b) { return std::max(a, b); };
  size_t widest = 1;
  int widestGap = -1;
  int reach = edge(parts[0], Right, most);
  for (size_t i = 1; i < parts.size(); ++i) {
    const int gap = edge(parts[i], Left, least) - reach;
    if (gap > widestGap) {
      widestGap = gap;
      widest = i;
    }
    reach = std::max(reach, edge(parts[i], Right, most));
  }
  std::vector<std::vector<size_t>> halves(2);
  for (size_t i = 0; i < parts.size(); ++i) {
    std::vector<size_t>& half = halves[i < widest ? 0 : 1];
    half.insert(half.end(), parts[i].begin(), parts[i].end());
  }
  return halves;
}

void Read(std::vector<size_t> indices, const std::vector<QRect>& places, std::vector<size_t>& order) {
  if (indices.size() <= 1) {
    order.insert(order.end(), indices.begin(), indices.end());
    return;
  }
  // Rows first: top to bottom before left to right.
  std::vector<std::vector<size_t>> parts = CutAcross(indices, places, Top, Bottom);
  if (parts.size() < 2) parts = AtWidestGap(CutAcross(indices, places, Left, Right), places);
  if (parts.size() >= 2) {
    for (std::vector<size_t>& part : parts) Read(std::move(part), places, order);
    return;
  }
  std::stable_sort(indices.begin(), indices.end(), [&](size_t a, size_t b) {
    const QRect &p = places[a], &q = places[b];
    return p.top() != q.top() ? p.top() < q.top() : p.left() < q.left();
  });
  order.insert(order.end(), indices.begin(), indices.end());
}

// Inside `window` and not inside another control that takes the focus.
bool IsOwnControl(const QWidget* widget, const QWidget* window) {
  if (widget->isWindow() || widget->focusPolicy() == Qt::NoFocus) return false;
  for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
    if (up->isWindow() || up->focusPolicy() != Qt::NoFocus) return false;
  return true;
}

}  // namespace

std::vector<size_t> LayoutOrder(const std::vector<QRect>& places) {
  std::vector<size_t> indices(places.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  std::vector<size_t> order;
  Read(std::move(indices), places, order);
  return order;
}

std::vector<QWidget*> FocusControls(QWidget& window) {
  // Radio items of one group count too, though only the checked one takes
  // Tab: which one that is changes as the user chooses.
  std::vector<QWidget*> controls;
  for (QWidget* widget = window.nextInFocusChain(); widget && widget != &window; widget = widget->nextInFocusChain())
    if (IsOwnControl(widget, &window)) controls.push_back(widget);
  return controls;
}

void TabInLayoutOrder(QWidget& window) {
  const std::vector<QWidget*> controls = FocusControls(window);
  std::vector<QRect> places;
  for (const QWidget* control : controls) places.emplace_back(control->mapTo(&window, QPoint(0, 0)), control->size());
  const std::vector<size_t> order = LayoutOrder(places);
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(controls[order[i - 1]], controls[order[i]]);
}

}  // namespace qrl::forms
