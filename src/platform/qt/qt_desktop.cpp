#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QCursor>
#include <QList>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/qt_text.h"

namespace bilvano {

QtDesktop::QtDesktop(QString caption) : caption_(std::move(caption)) {}

QString messageLines(const std::string& cp1252Text) {
  QString lines = toQString(cp1252Text);
  lines.replace(QLatin1Char('|'), QLatin1Char('\n'));
  return lines;
}

int QtDesktop::showMessage(const std::string& text, MessageIcon icon, ButtonSet buttons) {
  int count = 0;
  const char* const* captions = buttonCaptions(buttons, count);
  QStringList list;
  for (int i = 0; i < count; ++i) list << QString::fromUtf8(captions[i]);
  return runBox(text, icon, list);
}

void QtDesktop::showNotice(const std::string& text, MessageIcon icon, const std::string& buttonCaption) {
  runBox(text, icon, {QString::fromUtf8(buttonCaption.c_str())});
}

int QtDesktop::runBox(const std::string& text, MessageIcon icon, const QStringList& captions) {
  const int count = static_cast<int>(captions.size());
  QMessageBox box(QApplication::activeWindow());
  box.setObjectName(QString::fromLatin1(kBoxName));
  box.setWindowTitle(caption_);
  box.setWindowModality(Qt::ApplicationModal);
  switch (icon) {
  case MessageIcon::Stop: box.setIcon(QMessageBox::Critical); break;
  case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
  case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
  }
  // Plain text: the leading blanks that centre the lines stay, and nothing in a failure
  // description is taken for markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(messageLines(text));

  QList<QPushButton*> pushButtons;
  for (const QString& caption : captions) {
    // One role for all keeps the buttons in the catalogue's order on every desktop style.
    pushButtons.append(box.addButton(caption, QMessageBox::ActionRole));
  }
  box.setDefaultButton(pushButtons.first());
  box.setEscapeButton(pushButtons.last());

  // A busy pointer would hide that the program waits for an answer.
  const bool wasBusy = busy_;
  if (wasBusy) setBusy(false);
  box.exec();
  if (wasBusy) setBusy(true);

  const qsizetype chosen = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
  return chosen < 0 ? count : static_cast<int>(chosen) + 1;
}

void QtDesktop::beep() { QApplication::beep(); }

void QtDesktop::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QApplication::restoreOverrideCursor();
}

} // namespace bilvano
