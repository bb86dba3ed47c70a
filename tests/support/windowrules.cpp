#include "tests/support/windowrules.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "tests/support/accessible.h"

namespace qrl::test {

namespace {

// The least room between the end of an edit's caption and the edit.
constexpr int CaptionGap = 4;

std::string Where(const QWidget& window, const QWidget& control) {
  const QString controlName = control.objectName().isEmpty() ? QString::fromUtf8(control.metaObject()->className())
                                                              : control.objectName();
  return (window.objectName() + u'/' + controlName).toStdString();
}

// The text a button shows, without its mnemonic marks ("&&" shows one "&").
QString ShownText(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  return text.replace(u'\x01', u'&');
}

// A caption holds words or numbers; arrows and other glyphs are pictures.
bool IsCaption(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void ExpectNamedByObjectName(const QWidget& window, QWidget& control) {
  EXPECT_FALSE(control.objectName().isEmpty()) << Where(window, control) << " has no object name";
  EXPECT_EQ(AccessibleName(&control).toStdString(), control.objectName().toStdString()) << Where(window, control);
}

void ExpectNamedByCaption(const QWidget& window, QWidget& control, const QString& caption) {
  EXPECT_FALSE(control.objectName().isEmpty()) << Where(window, control) << " has no object name";
  EXPECT_EQ(AccessibleName(&control).toStdString(), caption.toStdString()) << Where(window, control);
}

void ExpectButtonKeepsTheRules(const QWidget& window, QAbstractButton& button) {
  const QString caption = ShownText(button.text());
  if (IsCaption(caption))
    ExpectNamedByCaption(window, button, caption);
  else
    ExpectNamedByObjectName(window, button);
}

// Where the label's text ends, in the window's coordinates (left-aligned or
// right-aligned text on one line).
int TextEnd(const QWidget& window, const QLabel& label) {
  const QRect inside = label.contentsRect().adjusted(label.margin(), 0, -label.margin(), 0);
  const int width = label.fontMetrics().horizontalAdvance(label.text());
  const int end = label.alignment() & Qt::AlignRight ? inside.right() + 1 : inside.left() + width;
  return label.mapTo(&window, QPoint(end, 0)).x();
}

void ExpectLabelKeepsTheRules(const QWidget& window, QLabel& label) {
  // A label that shows a picture, no text, is an image.
  if (label.text().isEmpty() && (!label.pixmap().isNull() || !label.accessibleName().isEmpty()))
    return ExpectNamedByObjectName(window, label);
  EXPECT_TRUE(label.accessibleName().isEmpty() || label.accessibleName() == label.text())
      << Where(window, label) << " is named \"" << label.accessibleName().toStdString() << "\" but shows \""
      << label.text().toStdString() << '"';
  if (!label.isVisibleTo(&window) || label.text().isEmpty() || label.textFormat() == Qt::RichText) return;
  const QRect inside = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
  const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  const QRect needed = label.fontMetrics().boundingRect(inside, flags, label.text());
  EXPECT_LE(needed.width(), inside.width()) << Where(window, label) << " cuts \"" << label.text().toStdString() << '"';
  EXPECT_LE(needed.height(), inside.height())
      << Where(window, label) << " cuts \"" << label.text().toStdString() << '"';
  // The caption of an edit on its right ends before the edit.
  const QWidget* buddy = label.buddy();
  if (!buddy || label.wordWrap()) return;
  const QRect buddyPlace(buddy->mapTo(&window, QPoint(0, 0)), buddy->size());
  const QRect labelPlace(label.mapTo(&window, QPoint(0, 0)), label.size());
  const bool onTheRight = buddyPlace.left() >= labelPlace.left() && buddyPlace.top() < labelPlace.bottom() &&
                          labelPlace.top() < buddyPlace.bottom();
  if (!onTheRight) return;
  EXPECT_LE(TextEnd(window, label) + CaptionGap, buddyPlace.left())
      << Where(window, label) << " \"" << label.text().toStdString() << "\" touches " << Where(window, *buddy);
}

void ExpectGridShowsAllColumns(const QWidget& window, QTableView& grid) {
  if (!grid.isVisibleTo(&window) || grid.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return;
  EXPECT_LE(grid.horizontalHeader()->length(), grid.viewport()->width())
      << Where(window, grid) << " scrolls sideways for its columns";
}

void Visit(const QWidget& window, QWidget& widget);

void VisitChildren(const QWidget& window, QWidget& parent) {
  for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) Visit(window, *child);
}

void Visit(const QWidget& window, QWidget& widget) {
  // Named by Qt itself, or not controls of the window's own.
  if (qobject_cast<QComboBox*>(&widget) || qobject_cast<QScrollBar*>(&widget) || qobject_cast<QMenuBar*>(&widget) ||
      qobject_cast<QMenu*>(&widget) || qobject_cast<QStatusBar*>(&widget))
    return;
  if (auto* label = qobject_cast<QLabel*>(&widget)) return ExpectLabelKeepsTheRules(window, *label);
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return ExpectButtonKeepsTheRules(window, *button);
  if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    if (IsCaption(group->title()))
      ExpectNamedByCaption(window, *group, ShownText(group->title()));
    else
      ExpectNamedByObjectName(window, *group);
    return VisitChildren(window, *group);
  }
  if (auto* grid = qobject_cast<QTableView*>(&widget)) {
    ExpectNamedByObjectName(window, *grid);
    return ExpectGridShowsAllColumns(window, *grid);
  }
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
  if (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject) return VisitChildren(window, widget);
  ExpectNamedByObjectName(window, widget);
}

}  // namespace

void ExpectWindowKeepsTheRules(QWidget& window) {
  const std::string name = window.objectName().isEmpty() ? window.windowTitle().toStdString()
                                                         : window.objectName().toStdString();
  EXPECT_FALSE(window.objectName().isEmpty()) << "the window \"" << name << "\" has no object name";
  EXPECT_EQ(AccessibleName(&window).toStdString(), window.windowTitle().toStdString()) << name;
  VisitChildren(window, window);
}

void OpenAndExpectWindowKeepsTheRules(QWidget& window) {
  SCOPED_TRACE(window.objectName().toStdString());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QCoreApplication::processEvents();
  ExpectWindowKeepsTheRules(window);
}

}  // namespace qrl::test
