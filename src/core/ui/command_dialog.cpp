#include "core/ui/command_dialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/qt/modal_dialog.h"

namespace bilvano {

void CommandDialog::done(int result) {
  closing_ = true;
  QDialog::done(result);
}

bool CommandDialog::guarded(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (...) {
    failure_ = std::current_exception();
    done(QDialog::Rejected);
    return false;
  }
}

bool CommandDialog::runModally() {
  const bool closed = execUntilClosed(*this);
  if (failure_) std::rethrow_exception(failure_);
  return closed;
}

namespace {

class EnterMovesOn : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() != Qt::NoModifier)
      return false;
    // Enter acts as Tab: the focus goes where Tab would take it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(watched, &tab);
    return true;
  }
};

} // namespace

void moveOnWithEnter(QLineEdit* edit) { edit->installEventFilter(new EnterMovesOn(edit)); }

} // namespace bilvano
