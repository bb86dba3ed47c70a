#include "forms/accessibleroles.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QMainWindow>
#include <QVariant>
#include <QWidget>

namespace qrl::forms {

namespace {

constexpr const char* RoleProperty = "qrlAccessibleRole";

// Asked before Qt's own factories (the last installed is asked first), for
// every object whose interface is made.
QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  const QVariant role = widget ? widget->property(RoleProperty) : QVariant();
  return role.isValid() ? new QAccessibleWidget(widget, QAccessible::Role(role.toInt())) : nullptr;
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
  // Installed once, after the application installed Qt's own widget
  // factory, so that it comes first also for Qt's classes (a QLabel).
  static const bool installed = (QAccessible::installFactory(RoleFactory), true);
  (void)installed;
  widget->setProperty(RoleProperty, int(role));
}

void SetWindowRole(QWidget* window) {
  if (qobject_cast<QDialog*>(window)) return;  // Qt's answer: a dialog
  if (qobject_cast<QMainWindow*>(window)) return;  // Qt's answer: a frame
  SetAccessibleRole(window, QAccessible::Window);
}

}  // namespace qrl::forms
