#include "platform/qt/modal_dialog.h"

#include <QCoreApplication>
#include <QDialog>

namespace bilvano {

bool execUntilClosed(QDialog& dialog) {
  dialog.exec();
  // Closing a dialog hides it before its event loop returns; a loop ended from outside
  // leaves it shown.
  if (!dialog.isVisible()) return true;
  dialog.hide();
  QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                            Qt::QueuedConnection);
  return false;
}

} // namespace bilvano
