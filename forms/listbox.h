#pragma once
// The framework's list box over a QListWidget: which item the user chose,
// and its OnClick.
#include <QWidget>
#include <functional>

class QListWidget;

namespace qrl::forms {

// The row of the list's chosen item, or -1: its current item when that is
// selected. Qt makes an item current without selecting it as the list first
// gets the focus (by Tab too); that is nobody's choice.
int ChosenRow(const QListWidget* list);

// Runs `handler` (through RunHandler, owner `receiver`) as the framework's
// list box OnClick: whenever the selected item changes, by mouse, keyboard
// or the program, and also when a click lands on the item that is selected
// already (QListWidget reports no change then). One click runs it once.
// Showing or focusing the list runs nothing, nor does clearing the choice.
void ConnectListBoxClick(QListWidget* list, QWidget* receiver, std::function<void()> handler);

}  // namespace qrl::forms
