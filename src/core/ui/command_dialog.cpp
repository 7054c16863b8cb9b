#include "core/ui/command_dialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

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

void CommandDialog::failAfterwards(std::exception_ptr failure) {
  if (failure_) return;
  failure_ = std::move(failure);
  QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
}

bool CommandDialog::runModally() {
  const bool closed = execUntilClosed(*this);
  if (failure_) std::rethrow_exception(failure_);
  return closed;
}

void moveOnWithEnter(QLineEdit* edit) {
  // The input finishes its edit on Enter itself (editingFinished); then Enter acts as Tab,
  // and the focus goes where Tab would take it.
  QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit] {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &tab);
  });
}

} // namespace bilvano
