/*
 * Checks a shown Qt window against rules for accessible names, cut text and keyboard use, and
 * reports each break as a gtest failure. ExpectWindowKeepsTheRules checks the window's own name
 * and role, then descends its child widgets through Visit. Visit picks a rule by the kind of
 * widget: caption names for buttons and group boxes, whole and unobstructed text for labels and
 * grids, the object name for any other control. ExpectKeyboardReachesEveryControl gathers the Tab
 * stops from the focus chain, walks them by Tab and by Shift+Tab, and presses keys on free scroll
 * bars and on scroll areas. OpenAndExpectWindowKeepsTheRules shows and activates the window first,
 * which the keyboard checks require.
 */
#include "tests/support/windowrules.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "tests/support/accessible.h"

namespace qrl::test {

namespace {

// The least room between the end of an edit's caption and the edit.
constexpr int CaptionGap = 4;

// Names a control in failure messages as window/control, with the class name standing in when the
// control has no object name.
std::string Where(const QWidget& window, const QWidget& control) {
  const QString controlName = control.objectName().isEmpty() ? QString::fromUtf8(control.metaObject()->className())
                                                              : control.objectName();
  return (window.objectName() + u'/' + controlName).toStdString();
}

// The text a button shows, without its mnemonic marks ("&&" shows one "&").
QString ShownText(QString text) {
  // The escaped "&&" is parked on a control character so that removing the single marks leaves it:
  // "Save && &Quit" becomes "Save & Quit".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  return text.replace(u'\x01', u'&');
}

// A caption holds words or numbers; arrows and other glyphs are pictures.
bool IsCaption(const QString& text) {
  // "<<" or "->" has no letter or digit, so such a button must be named by its object name; "Page
  // 2" counts as a caption.
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void ExpectNamedByObjectName(const QWidget& window, QWidget& control) {
  EXPECT_FALSE(control.objectName().isEmpty()) << Where(window, control) << " has no object name";
  // Here the accessible name must equal the object name exactly.
  EXPECT_EQ(AccessibleName(&control).toStdString(), control.objectName().toStdString()) << Where(window, control);
}

void ExpectNamedByCaption(const QWidget& window, QWidget& control, const QString& caption) {
  // An object name is required even when the caption gives the accessible name.
  EXPECT_FALSE(control.objectName().isEmpty()) << Where(window, control) << " has no object name";
  EXPECT_EQ(AccessibleName(&control).toStdString(), caption.toStdString()) << Where(window, control);
}

void ExpectButtonKeepsTheRules(const QWidget& window, QAbstractButton& button) {
  // Mnemonic marks are stripped first, so "&Open" must be read as "Open".
  const QString caption = ShownText(button.text());
  if (IsCaption(caption))
    ExpectNamedByCaption(window, button, caption);
  else
    ExpectNamedByObjectName(window, button);
}

// Where the label's text ends, in the window's coordinates (left-aligned or
// right-aligned text on one line).
int TextEnd(const QWidget& window, const QLabel& label) {
  // Only the side margins are taken off, since just an x position is needed.
  const QRect inside = label.contentsRect().adjusted(label.margin(), 0, -label.margin(), 0);
  const int width = label.fontMetrics().horizontalAdvance(label.text());
  // Right-aligned text ends at the inner right edge whatever its width; any other alignment is
  // measured as if the text started at the inner left edge.
  const int end = label.alignment() & Qt::AlignRight ? inside.right() + 1 : inside.left() + width;
  // Converted to window coordinates so it can be compared with the buddy's position.
  return label.mapTo(&window, QPoint(end, 0)).x();
}

void ExpectLabelKeepsTheRules(const QWidget& window, QLabel& label) {
  // A label that shows a picture, no text, is an image.
  if (label.text().isEmpty() && (!label.pixmap().isNull() || !label.accessibleName().isEmpty()))
    return ExpectNamedByObjectName(window, label);
  // An accessible name, when one is set, must be the shown text itself.
  EXPECT_TRUE(label.accessibleName().isEmpty() || label.accessibleName() == label.text())
      << Where(window, label) << " is named \"" << label.accessibleName().toStdString() << "\" but shows \""
      << label.text().toStdString() << '"';
  // Hidden and empty labels are not measured, nor rich text, whose markup would be counted as
  // characters.
  if (!label.isVisibleTo(&window) || label.text().isEmpty() || label.textFormat() == Qt::RichText) return;
  const QRect inside = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
  // A wrapping label is bounded with TextWordWrap, so its text fits when the wrapped lines fit.
  const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  const QRect needed = label.fontMetrics().boundingRect(inside, flags, label.text());
  EXPECT_LE(needed.width(), inside.width()) << Where(window, label) << " cuts \"" << label.text().toStdString() << '"';
  EXPECT_LE(needed.height(), inside.height())
      << Where(window, label) << " cuts \"" << label.text().toStdString() << '"';
  // The caption of an edit on its right ends before the edit.
  const QWidget* buddy = label.buddy();
  // A wrapping caption has no single line end to measure, so only a one-line caption with a buddy
  // goes on.
  if (!buddy || label.wordWrap()) return;
  const QRect buddyPlace(buddy->mapTo(&window, QPoint(0, 0)), buddy->size());
  const QRect labelPlace(label.mapTo(&window, QPoint(0, 0)), label.size());
  // The buddy is on the right when it starts at or right of the label's left edge and their
  // vertical spans overlap; a buddy below the label fails the overlap and is not checked.
  const bool onTheRight = buddyPlace.left() >= labelPlace.left() && buddyPlace.top() < labelPlace.bottom() &&
                          labelPlace.top() < buddyPlace.bottom();
  if (!onTheRight) return;
  // With CaptionGap 4, text that ends at x 96 needs the edit to start at x 100 or later.
  EXPECT_LE(TextEnd(window, label) + CaptionGap, buddyPlace.left())
      << Where(window, label) << " \"" << label.text().toStdString() << "\" touches " << Where(window, *buddy);
}

void ExpectGridShowsAllColumns(const QWidget& window, QTableView& grid) {
  // A grid whose sideways bar is switched off is not checked here.
  if (!grid.isVisibleTo(&window) || grid.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return;
  // The header's length is the sum of its section widths; it must fit in the viewport.
  EXPECT_LE(grid.horizontalHeader()->length(), grid.viewport()->width())
      << Where(window, grid) << " scrolls sideways for its columns";
}

// Every heading and every cell's text shows whole in its column.
void ExpectGridCutsNoText(const QWidget& window, QTableView& grid) {
  if (!grid.isVisibleTo(&window)) return;
  const QAbstractItemModel& model = *grid.model();
  const QHeaderView& headings = *grid.horizontalHeader();
  // When grid lines are drawn, each cell needs one pixel more than its size hint.
  const int gridLine = grid.showGrid() ? 1 : 0;
  for (int col = 0; col < model.columnCount(); ++col) {
    if (!headings.isHidden()) {
      // A heading is whole when its section is at least as wide as its size hint.
      EXPECT_LE(headings.sectionSizeHint(col), headings.sectionSize(col))
          << Where(window, grid) << " cuts the heading \""
          << model.headerData(col, Qt::Horizontal).toString().toStdString() << '"';
    }
    // Every row of every column is measured.
    for (int row = 0; row < model.rowCount(); ++row) {
      const QModelIndex at = model.index(row, col);
      EXPECT_LE(grid.sizeHintForIndex(at).width() + gridLine, grid.columnWidth(col))
          << Where(window, grid) << " cuts \"" << at.data().toString().toStdString() << '"';
    }
  }
  const QHeaderView& rowHeadings = *grid.verticalHeader();
  if (!rowHeadings.isHidden()) {
    EXPECT_LE(rowHeadings.sizeHint().width(), rowHeadings.width()) << Where(window, grid) << " cuts a row heading";
  }
}

// Declared ahead because Visit and VisitChildren call each other.
void Visit(const QWidget& window, QWidget& widget);

void VisitChildren(const QWidget& window, QWidget& parent) {
  // Only direct children are taken, and no top-level child windows, so each widget is reached once
  // along its parent chain and a kind that returns early in Visit keeps its parts unvisited.
  for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) Visit(window, *child);
}

// Kinds are tested most specific first: a QLabel is a QFrame and a QScrollArea is a
// QAbstractScrollArea, so their own rules must come before the general cases below.
void Visit(const QWidget& window, QWidget& widget) {
  // Named by Qt itself, or not controls of the window's own.
  if (qobject_cast<QComboBox*>(&widget) || qobject_cast<QScrollBar*>(&widget) || qobject_cast<QMenuBar*>(&widget) ||
      qobject_cast<QMenu*>(&widget) || qobject_cast<QStatusBar*>(&widget))
    return;
  if (auto* label = qobject_cast<QLabel*>(&widget)) return ExpectLabelKeepsTheRules(window, *label);
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return ExpectButtonKeepsTheRules(window, *button);
  // A group box is named by its title, or by its object name when the title has no letter or
  // digit, and its children are visited as well.
  if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    if (IsCaption(group->title()))
      ExpectNamedByCaption(window, *group, ShownText(group->title()));
    else
      ExpectNamedByObjectName(window, *group);
    return VisitChildren(window, *group);
  }
  if (auto* grid = qobject_cast<QTableView*>(&widget)) {
    ExpectNamedByObjectName(window, *grid);
    ExpectGridCutsNoText(window, *grid);
    return ExpectGridShowsAllColumns(window, *grid);
  }
  // The content widget sits under the area's viewport, not directly under the area, so it is
  // visited explicitly.
  if (auto* box = qobject_cast<QScrollArea*>(&widget)) {
    ExpectNamedByObjectName(window, *box);
    if (box->widget()) Visit(window, *box->widget());
    return;
  }
  // Controls whose parts (the edit of a spin box, the viewport of a list)
  // are Qt's.
  if (qobject_cast<QAbstractSpinBox*>(&widget) || qobject_cast<QAbstractScrollArea*>(&widget))
    return ExpectNamedByObjectName(window, widget);
  // Panels and lines that only hold or divide controls.
  const QMetaObject* kind = widget.metaObject();
  // Only exact QWidget and QFrame count as containers needing no name; any other class, custom
  // ones included, must carry its object name and is not descended into.
  if (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject) return VisitChildren(window, widget);
  ExpectNamedByObjectName(window, widget);
}

// ---- The keyboard ----

// A control Tab stops at: it takes the focus by Tab, is shown and enabled,
// and is no part of another control (the edit of a spin box, a cell editor).
bool TakesTab(const QWidget& window, const QWidget& widget) {
  // Child windows, widgets that refuse Tab focus, and hidden or disabled ones are no Tab stops.
  if (widget.isWindow() || !(widget.focusPolicy() & Qt::TabFocus) || !widget.isVisibleTo(&window) ||
      !widget.isEnabled())
    return false;
  // A widget under any focusable ancestor short of the window belongs to that ancestor; panels
  // with NoFocus do not stop the climb.
  for (const QWidget* up = widget.parentWidget(); up && up != &window; up = up->parentWidget())
    if (up->focusPolicy() != Qt::NoFocus) return false;
  return true;
}

// The items of a radio group are one control, which Tab visits at its
// checked item: the group's first item stands for it.
QWidget* ControlOf(QWidget* widget) {
  auto* item = qobject_cast<QAbstractButton*>(widget);
  if (!item || !item->isCheckable()) return widget;
  // A checkable button in an exclusive QButtonGroup stands for the group through the group's first
  // button.
  if (item->group() && item->group()->exclusive()) return item->group()->buttons().front();
  if (!item->autoExclusive()) return widget;
  // An auto-exclusive button stands for the first auto-exclusive checkable sibling under the same
  // parent; plain and non-exclusive buttons stand for themselves.
  for (QAbstractButton* sibling : item->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (sibling->autoExclusive() && sibling->isCheckable()) return sibling;
  return widget;
}

// In the order of the window's focus chain.
std::vector<QWidget*> TabControls(QWidget& window) {
  std::vector<QWidget*> controls;
  // The focus chain is circular, so the walk ends on reaching the window again; a control already
  // listed is skipped, so a radio group appears once, at the first place any of its items holds.
  for (QWidget* widget = window.nextInFocusChain(); widget && widget != &window; widget = widget->nextInFocusChain())
    if (TakesTab(window, *widget) && std::find(controls.begin(), controls.end(), ControlOf(widget)) == controls.end())
      controls.push_back(ControlOf(widget));
  return controls;
}

// The control that holds the focus, or null.
QWidget* FocusedControl(const std::vector<QWidget*>& controls) {
  // The climb from the focus widget lets focus in a part, such as a spin box's edit, count for its
  // control.
  for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
    if (std::find(controls.begin(), controls.end(), ControlOf(widget)) != controls.end()) return ControlOf(widget);
  return nullptr;
}

// What a control holds that a key could change.
QString StateOf(const QWidget& control) {
  // A view's state is its current cell, so a Tab that moved the cursor would show as a change.
  if (auto* view = qobject_cast<const QAbstractItemView*>(&control))
    return QStringLiteral("cell %1,%2").arg(view->currentIndex().row()).arg(view->currentIndex().column());
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(&control)) return edit->toPlainText();
  if (auto* edit = qobject_cast<const QTextEdit*>(&control)) return edit->toPlainText();
  if (auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text();
  if (auto* box = qobject_cast<const QAbstractSpinBox*>(&control)) return box->text();
  if (auto* box = qobject_cast<const QComboBox*>(&control)) return box->currentText();
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->isChecked() ? "on" : "off";
  if (auto* bar = qobject_cast<const QAbstractSlider*>(&control)) return QString::number(bar->value());
  return {};
}

std::string NameOf(const QWidget* control) {
  // "nothing" stands for a null control, as when the focus left every control.
  return control ? (control->objectName().isEmpty() ? control->metaObject()->className()
                                                    : control->objectName().toStdString())
                 : "nothing";
}

// Presses `key` `count` times from `start` on; the controls the focus went
// to, one per press. Each press must leave what its control holds as it was.
std::vector<QWidget*> Walk(const QWidget& window, const std::vector<QWidget*>& controls, QWidget* start, Qt::Key key,
                           size_t count) {
  // Backtab is sent with Shift held.
  const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
  start->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> visited;
  for (size_t i = 0; i < count; ++i) {
    QWidget* from = FocusedControl(controls);
    // When focus is on none of the controls the walk stops, so the result can be shorter than
    // `count`.
    if (!from) break;
    const QString before = StateOf(*from);
    // The key goes to the widget that really holds the focus, which may be a part of `from`.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    EXPECT_EQ(StateOf(*from).toStdString(), before.toStdString())
        << Where(window, *from) << " changed at " << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    visited.push_back(FocusedControl(controls));
    // With one control, keeping the focus is correct.
    EXPECT_TRUE(controls.size() == 1 || visited.back() != from)
        << Where(window, *from) << " keeps the focus at " << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
  }
  return visited;
}

QRect PlaceOf(const QWidget& window, const QWidget& control) {
  return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

// `next` comes after `at` in reading order, top to bottom, left to right: it
// is not further left in the same row, higher up in the same column, or
// higher up and further left.
void ExpectReadingOrder(const QWidget& window, const QWidget& at, const QWidget& next) {
  // Rows and columns are judged by overlap. For `at` at (100, 50) of 80 x 20: `next` at (10, 50)
  // shares its row and lies left, a failure; `next` at (10, 80) lies below and passes.
  const QRect a = PlaceOf(window, at), b = PlaceOf(window, next);
  const bool sameRow = a.top() <= b.bottom() && b.top() <= a.bottom();
  const bool sameColumn = a.left() <= b.right() && b.left() <= a.right();
  const bool left = b.right() < a.left(), above = b.bottom() < a.top();
  EXPECT_FALSE((sameRow && left) || (sameColumn && above) || (left && above))
      << "Tab goes back from " << Where(window, at) << " to " << Where(window, next);
}

std::vector<std::string> NamesOf(const std::vector<QWidget*>& controls) {
  std::vector<std::string> names;
  for (const QWidget* control : controls) names.push_back(NameOf(control));
  return names;
}

void ExpectTabWalksEveryControl(QWidget& window) {
  const std::vector<QWidget*> controls = TabControls(window);
  if (controls.empty()) return;
  QWidget* first = controls.front();
  // One Tab per control from the first should visit each control once and end on the first again.
  const std::vector<QWidget*> forward = Walk(window, controls, first, Qt::Key_Tab, controls.size());
  std::vector<std::string> once = NamesOf(forward), every = NamesOf(controls);
  // Sorted, the two lists compare as sets with counts, whatever the order of visits.
  std::sort(once.begin(), once.end());
  std::sort(every.begin(), every.end());
  EXPECT_EQ(once, every) << "Tab does not visit every control once: " << testing::PrintToString(NamesOf(forward));
  // The checks below index `forward` as long as the list of controls, so a short walk ends the
  // test here.
  ASSERT_EQ(forward.size(), controls.size());
  EXPECT_EQ(forward.back(), first) << "Tab does not come back to " << Where(window, *first);
  const QWidget* previous = first;
  // The last entry is the wrap back to the first, which would always go back in reading order, so
  // it is left out; a null entry ends the check.
  for (size_t i = 0; i + 1 < forward.size() && forward[i]; ++i) {
    ExpectReadingOrder(window, *previous, *forward[i]);
    previous = forward[i];
  }
  const std::vector<QWidget*> backward = Walk(window, controls, first, Qt::Key_Backtab, controls.size());
  // If Tab from A visited B, C, A, Shift+Tab from A must visit C, B, A.
  std::vector<QWidget*> expected(forward.rbegin() + 1, forward.rend());
  expected.push_back(first);
  EXPECT_EQ(NamesOf(backward), NamesOf(expected)) << "Shift+Tab does not go back the way Tab came";
}

// The scroll box or view whose bar `bar` is; null for a bar of its own.
QAbstractScrollArea* BoxOf(const QScrollBar& bar) {
  // Only the nearest scroll area ancestor is asked; when the bar is none of that area's own bars,
  // it counts as free-standing and null is returned.
  for (QWidget* up = bar.parentWidget(); up; up = up->parentWidget())
    if (auto* box = qobject_cast<QAbstractScrollArea*>(up))
      return box->horizontalScrollBar() == &bar || box->verticalScrollBar() == &bar ? box : nullptr;
  return nullptr;
}

void Press(QWidget& target, Qt::Key key) { QTest::keyClick(&target, key); }

void ExpectBarMovesByKeys(const QWidget& window, QScrollBar& bar) {
  const std::string where = Where(window, bar);
  EXPECT_TRUE(bar.focusPolicy() & Qt::TabFocus) << where << " takes no focus";
  // A bar whose range is empty cannot move, so only its focus policy is checked.
  if (bar.maximum() == bar.minimum()) return;
  bar.setFocus(Qt::TabFocusReason);
  const bool vertical = bar.orientation() == Qt::Vertical;
  // With a range of 0 to 100, a single step of 10 and a page step of 30, the presses give 0, 10,
  // 40, 10, 0, then 100. The min keeps one step inside a range shorter than it.
  const int oneStep = std::min(bar.minimum() + bar.singleStep(), bar.maximum());
  Press(bar, Qt::Key_Home);
  EXPECT_EQ(bar.value(), bar.minimum()) << where << " at Home";
  Press(bar, vertical ? Qt::Key_Down : Qt::Key_Right);
  EXPECT_EQ(bar.value(), oneStep) << where << " at " << (vertical ? "Down" : "Right");
  Press(bar, Qt::Key_PageDown);
  EXPECT_EQ(bar.value(), std::min(oneStep + bar.pageStep(), bar.maximum())) << where << " at PgDn";
  Press(bar, Qt::Key_PageUp);
  EXPECT_EQ(bar.value(), oneStep) << where << " at PgUp";
  Press(bar, vertical ? Qt::Key_Up : Qt::Key_Left);
  EXPECT_EQ(bar.value(), bar.minimum()) << where << " at " << (vertical ? "Up" : "Left");
  Press(bar, Qt::Key_End);
  EXPECT_EQ(bar.value(), bar.maximum()) << where << " at End";
  // Returns the bar to its minimum after End.
  Press(bar, Qt::Key_Home);
}

void ExpectBoxMovesByKeys(const QWidget& window, QAbstractScrollArea& box, QScrollBar& bar) {
  const std::string where = Where(window, box);
  // The keys go to the area itself, which must take focus by Tab, and the effect is read from its
  // bar.
  EXPECT_TRUE(box.focusPolicy() & Qt::TabFocus) << where << " takes no focus";
  if (bar.maximum() == bar.minimum()) return;
  box.setFocus(Qt::TabFocusReason);
  const bool vertical = bar.orientation() == Qt::Vertical;
  // Each check starts from the minimum, whatever the bar showed before.
  bar.setValue(bar.minimum());
  Press(box, vertical ? Qt::Key_Down : Qt::Key_Right);
  EXPECT_EQ(bar.value(), std::min(bar.minimum() + bar.singleStep(), bar.maximum()))
      << where << " at " << (vertical ? "Down" : "Right");
  Press(box, vertical ? Qt::Key_Up : Qt::Key_Left);
  EXPECT_EQ(bar.value(), bar.minimum()) << where << " at " << (vertical ? "Up" : "Left");
}

void ExpectScrollBarsMoveByKeys(QWidget& window) {
  // findChildren searches the whole tree, so the bars of every view and area are met here.
  for (QScrollBar* bar : window.findChildren<QScrollBar*>()) {
    if (!bar->isVisibleTo(&window) || !bar->isEnabled()) continue;
    // Of the bars a scroll area owns, only a QScrollArea's are tested, by keys pressed on the
    // area.
    QAbstractScrollArea* box = BoxOf(*bar);
    // Grids, lists and memos move their bars with their own cursor keys.
    if (!box)
      ExpectBarMovesByKeys(window, *bar);
    else if (qobject_cast<QScrollArea*>(box))
      ExpectBoxMovesByKeys(window, *box, *bar);
  }
}

}  // namespace

void ExpectWindowKeepsTheRules(QWidget& window) {
  const std::string name = window.objectName().isEmpty() ? window.windowTitle().toStdString()
                                                         : window.objectName().toStdString();
  EXPECT_FALSE(window.objectName().isEmpty()) << "the window \"" << name << "\" has no object name";
  // The window's accessible name must be its title.
  EXPECT_EQ(AccessibleName(&window).toStdString(), window.windowTitle().toStdString()) << name;
  // A QDialog must report the dialog role; any other window, the window role.
  const QAccessible::Role role = qobject_cast<QDialog*>(&window) ? QAccessible::Dialog : QAccessible::Window;
  EXPECT_EQ(AccessibleRole(&window), role) << name << " is no " << (role == QAccessible::Dialog ? "dialog" : "frame");
  // The window is both the frame of reference and the first parent.
  VisitChildren(window, window);
}

void ExpectKeyboardReachesEveryControl(QWidget& window) {
  SCOPED_TRACE(NameOf(&window));
  // Key presses reach only an active window, so an inactive one stops the rest of the checks.
  ASSERT_TRUE(window.isActiveWindow()) << NameOf(&window);
  ExpectTabWalksEveryControl(window);
  ExpectScrollBarsMoveByKeys(window);
}

void ExpectPicturesAreImages(QWidget& window, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // findChild searches the whole tree for the object name.
    QWidget* picture = window.findChild<QWidget*>(name);
    ASSERT_NE(picture, nullptr) << NameOf(&window) << " has no " << name;
    EXPECT_EQ(AccessibleRole(picture), QAccessible::Graphic) << Where(window, *picture) << " is no image";
  }
}

void OpenAndExpectWindowKeepsTheRules(QWidget& window) {
  SCOPED_TRACE(window.objectName().toStdString());
  window.show();
  window.activateWindow();
  // Waits until the window is active, then runs the pending events so the checks see the window
  // after them.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QCoreApplication::processEvents();
  ExpectWindowKeepsTheRules(window);
  ExpectKeyboardReachesEveryControl(window);
}

}  // namespace qrl::test
