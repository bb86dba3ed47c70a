/*
 * Turns a window's Qt events into the form hooks FormShow, FormActivate and FormClose. Each
 * FormBase filters its own window's events through a FormWatcher and registers with an
 * ActivationTracker. The tracker also watches every press in the application, so a press in a
 * form's window counts as activating it, just as WindowActivate does. The tracker remembers the
 * last active window, so FormActivate runs only when the active window changes. Hiding or
 * destroying a form forgets its window, so the next activation counts again.
 */
#include "forms/formbase.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

#include "forms/accessibleroles.h"
#include "forms/handlers.h"
#include "forms/program.h"
#include "forms/taborder.h"

namespace qrl::forms {

namespace {

class FormWatcher : public QObject {
 public:
  explicit FormWatcher(FormBase& form) : Form(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == Form.Window()) Form.WatchEvent(*event);
    // Returning false lets every event go on to the window unchanged.
    return false;
  }

 private:
  FormBase& Form;
};

bool IsPress(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress;
}

class ApplicationPressWatcher : public QObject {
 public:
  explicit ApplicationPressWatcher(ActivationTracker& tracker) : Tracker(tracker) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A press anywhere inside a window is reported as a press on its top-level window.
    if (IsPress(event->type()) && watched->isWidgetType()) Tracker.Pressed(static_cast<QWidget*>(watched)->window());
    return false;
  }

 private:
  ActivationTracker& Tracker;
};

}  // namespace

ActivationTracker::ActivationTracker() = default;

ActivationTracker::~ActivationTracker() {
  // The filter is removed only if the application object still exists.
  if (PressWatcher && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(PressWatcher.get());
}

void ActivationTracker::Register(FormBase& form) {
  Forms.push_back(&form);
  // The application-wide filter is installed once, with the first form registered after the
  // application object exists.
  if (PressWatcher || !QCoreApplication::instance()) return;
  PressWatcher = std::make_unique<ApplicationPressWatcher>(*this);
  QCoreApplication::instance()->installEventFilter(PressWatcher.get());
}

void ActivationTracker::Unregister(FormBase& form) {
  std::erase(Forms, &form);
  // Once the last form is gone the filter is removed, and a later Register installs a new one.
  if (!Forms.empty() || !PressWatcher) return;
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(PressWatcher.get());
  PressWatcher.reset();
}

void ActivationTracker::Pressed(const QWidget* window) {
  // A press in the window already active changes nothing. Otherwise the first form owning that
  // window runs BecameActive.
  if (window == LastActive) return;
  for (FormBase* form : Forms)
    if (form->Window() == window) return form->BecameActive();
}

bool ActivationTracker::Activated(const QWidget* window) {
  // Returns true only when the window differs from the one last recorded, so repeated activations
  // of the same window run FormActivate once.
  bool changed = LastActive != window;
  LastActive = window;
  return changed;
}

void ActivationTracker::Forget(const QWidget* window) {
  if (LastActive == window) LastActive = nullptr;
}

ActivationTracker& ActivationTracker::Shared() {
  static ActivationTracker tracker;
  return tracker;
}

FormBase::FormBase(QWidget* window, ActivationTracker& tracker)
    : Self(window), Tracker(tracker), MainForm(Program::TakeMainRole()), Watcher(std::make_unique<FormWatcher>(*this)) {
  Self->installEventFilter(Watcher.get());
  SetWindowRole(Self);
  Tracker.Register(*this);
}

FormBase::~FormBase() {
  Tracker.Unregister(*this);
  // This keeps LastActive from ever naming the window of a destroyed form.
  Tracker.Forget(Self);
  Self->removeEventFilter(Watcher.get());
}

void FormBase::BecameActive() {
  // The window system may still report a window it was about to activate
  // after the window hid itself again; only a shown window is active.
  if (Self->isVisible() && Tracker.Activated(Self)) RunHandler(Self, [this] { FormActivate(); });
}

void FormBase::WatchEvent(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Show:
      // A spontaneous show is the window coming back from being minimised.
      if (event.spontaneous()) break;
      // Before the window takes the focus, which goes to the first control.
      TabInLayoutOrder(*Self);
      RunHandler(Self, [this] { FormShow(); });
      break;
    case QEvent::Hide:
      // Only a hide the program made forgets the window; a minimise keeps it as the last active
      // window.
      if (!event.spontaneous()) Tracker.Forget(Self);
      break;
    case QEvent::WindowActivate:
      BecameActive();
      break;
    case QEvent::Close:
      RunHandler(Self, [this] { FormClose(); });
      // When this form holds the main role, Program::MainFormClosed is called after FormClose has
      // run.
      if (MainForm) Program::MainFormClosed();
      break;
    default:
      break;
  }
}

}  // namespace qrl::forms
