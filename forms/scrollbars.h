#pragma once
// Scroll bars as the forms framework has them: a control in the Tab order
// that the keyboard moves, and programmatic changes that run none of its
// handlers (the bar's signals are blocked while the change is made). Ranges
// start at 0 and are never negative.
class QScrollBar;

namespace qrl::forms {

// Makes a bar that stands on its own (not one of a scroll box or grid, which
// move with their control) take the focus by Tab and by a click: then Right
// and Down add its single step, Left and Up take it away, PgDn and PgUp a
// page, Home and End go to its ends, and each move runs its change handler
// as a move with the mouse does.
void TakeFocusAndKeys(QScrollBar& bar);

// Range [0, max(0, maximum)]; a position beyond it is clamped by the bar.
void SetScrollMax(QScrollBar& bar, int maximum);

// The position, clamped into the bar's range.
void SetScrollPosition(QScrollBar& bar, int position);

}  // namespace qrl::forms
