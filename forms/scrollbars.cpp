/*
 * Gives stand-alone scroll bars keyboard moves and quiet programmatic changes. TakeFocusAndKeys
 * makes the bar focusable and attaches a KeyMover whose event filter maps each listed key to a
 * slider action; triggerAction then moves the bar and emits its signals as a mouse move would.
 * SetScrollMax and SetScrollPosition block the bar's signals for the change, so no handler runs.
 */
#include "forms/scrollbars.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <utility>

namespace qrl::forms {

namespace {

// Qt's horizontal bar takes Left as a step forward and Right as one back.
constexpr std::array<std::pair<Qt::Key, QAbstractSlider::SliderAction>, 8> KeyMoves = {{
    {Qt::Key_Right, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_Left, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
    {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
    {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
    {Qt::Key_End, QAbstractSlider::SliderToMaximum},
}};

// Parented to the bar, so it lives as long as the bar; a key it handles returns true and never
// reaches the bar's own key handling, while any other key passes on untouched.
class KeyMover : public QObject {
 public:
  explicit KeyMover(QScrollBar& bar) : QObject(&bar), Bar(bar) { bar.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    for (const auto& [moveKey, action] : KeyMoves) {
      if (key != moveKey) continue;
      Bar.triggerAction(action);  // sets the position: the change handler runs
      return true;
    }
    return false;
  }

 private:
  QScrollBar& Bar;
};

}  // namespace

void TakeFocusAndKeys(QScrollBar& bar) {
  bar.setFocusPolicy(Qt::StrongFocus);
  new KeyMover(bar);
}

void SetScrollMax(QScrollBar& bar, int maximum) {
  // The blocker lifts on return, so a range change that clamps the current position still emits
  // nothing.
  QSignalBlocker quiet(&bar);
  bar.setRange(0, std::max(0, maximum));
}

void SetScrollPosition(QScrollBar& bar, int position) {
  QSignalBlocker quiet(&bar);
  bar.setValue(position);
}

}  // namespace qrl::forms
