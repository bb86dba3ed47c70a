/*
 * Lists the weapon names for the side held in UnitData, refilling the list at each activation. The
 * Set button passes the chosen row to scen::SetChosenWeapon. When that produces a cell text, the
 * text is also written into the ammunition window's weapons grid so the two windows agree.
 */
#include "scenarioeditor/ui/weaponsform.h"

#include <QListWidget>
#include <QPushButton>

#include "forms/handlers.h"
#include "forms/listbox.h"
#include "forms/naming.h"
#include "scenarioeditor/core/oobnames.h"
#include "scenarioeditor/core/unitdata.h"
#include "scenarioeditor/ui/ammoform.h"

namespace qrl::scenui {

namespace {

constexpr const char* Caption = "Weapons";
constexpr int WindowWidth = 249, WindowHeight = 602;
constexpr int Margin = 8;
constexpr QRect SetBtnRect{Margin, Margin, 80, 26};
constexpr QRect WeaponsLBRect{Margin, 42, WindowWidth - 2 * Margin, WindowHeight - 42 - Margin};

}  // namespace

TWeaponsForm::TWeaponsForm(scen::EditorSession& session) : QWidget(nullptr), FormBase(this), Session(session) {
  forms::NameControl(this, "WeaponsForm", Caption);
  setWindowTitle(Caption);
  resize(WindowWidth, WindowHeight);
  SetBtn = new QPushButton("Set", this);
  forms::NameControl(SetBtn, "SetBtn", "Set");
  SetBtn->setGeometry(SetBtnRect);
  WeaponsLB = new QListWidget(this);
  forms::NameControl(WeaponsLB, "WeaponsLB");
  WeaponsLB->setGeometry(WeaponsLBRect);
  forms::Connect(SetBtn, &QPushButton::clicked, this, [this] { SetBtnClick(); });
}

void TWeaponsForm::FormActivate() {
  WeaponsLB->clear();
  WeaponsLB->addItems(scen::WeaponListItems(Session.WeaponNames, Session.UnitData.UnitDataSide));
  // After the refill no row is current, so an earlier choice does not carry over into a new
  // activation.
  WeaponsLB->setCurrentRow(-1);
}

void TWeaponsForm::SetBtnClick() {
  const int item = forms::ChosenRow(WeaponsLB);
  const std::optional<QString> cellText = scen::SetChosenWeapon(Session, item);
  // When nothing was set, or no ammunition window has been linked, the click changes nothing else.
  if (!cellText || !AmmoForm) return;
  // The text goes into column 0, one row below the weapon slot; for example, slot 0 is written to
  // row 1.
  AmmoForm->WeaponsGrid->SetCell(0, Session.UnitData.WeaponSlot + 1, *cellText);
}

}  // namespace qrl::scenui
