#include "forms/listbox.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>

#include "forms/handlers.h"

namespace qrl::forms {

namespace {

// Remembers the chosen row at each left press on the list, so that the click
// that follows can tell whether the press changed it.
class PressWatch : public QObject {
 public:
  explicit PressWatch(QListWidget* list) : QObject(list), List(list) { list->viewport()->installEventFilter(this); }
  int ChosenAtPress = -1;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      ChosenAtPress = ChosenRow(List);
    return false;
  }

 private:
  QListWidget* List;
};

}  // namespace

int ChosenRow(const QListWidget* list) {
  const QListWidgetItem* current = list->currentItem();
  return current && current->isSelected() ? list->currentRow() : -1;
}

void ConnectListBoxClick(QListWidget* list, QWidget* receiver, std::function<void()> handler) {
  auto* watch = new PressWatch(list);
  // A click selects its item after making it current; a key or the program
  // selects before: the change of selection sees the chosen item either way.
  Connect(list, &QListWidget::itemSelectionChanged, receiver, [list, handler] {
    if (ChosenRow(list) >= 0) handler();
  });
  // Connected directly: the wrapper of Connect would also try the handler
  // without the signal's argument.
  QObject::connect(list, &QListWidget::clicked, receiver, [list, receiver, watch, handler](const QModelIndex& index) {
    // A click that changed the choice has run the handler through the change.
    // A control-click that took the choice away chooses nothing.
    if (index.isValid() && index.row() == watch->ChosenAtPress && ChosenRow(list) == index.row())
      RunHandler(receiver, handler);
  });
}

}  // namespace qrl::forms
