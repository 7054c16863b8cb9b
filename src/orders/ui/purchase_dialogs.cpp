/*
 * Puts the questions about a delivery and about converting subscriptions into modal boxes and
 * turns the answers into plain values. The two delivery questions are handed out together as
 * functions, to be called when an answer is needed, while the conversion dialog is called directly
 * and gives a number. Texts are converted between the program's strings and Qt's on the way in and
 * out.
 */
#include "orders/ui/purchase_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

Delivery askDelivery() {
  // No parent is passed in, so the box attaches to the window active at the time. If there is
  // none, it opens without a parent.
  QMessageBox box(QApplication::activeWindow());
  box.setObjectName(QString::fromLatin1(QtDesktop::kBoxName));
  box.setWindowTitle(toQString(windowTitle()));
  box.setWindowModality(Qt::ApplicationModal);
  box.setIcon(QMessageBox::Question);
  // Plain text keeps Qt from reading characters such as "<" in the question as markup.
  box.setTextFormat(Qt::PlainText);
  QString text = toQString(receiptQuestion());
  // A "|" in the message marks a line break: "a|b" is shown as two lines.
  text.replace(QLatin1Char('|'), QLatin1Char('\n'));
  box.setText(text);
  QPushButton* full = box.addButton(QStringLiteral("&Vollieferung"), QMessageBox::ActionRole);
  QPushButton* partial = box.addButton(QStringLiteral("&Teillieferung"), QMessageBox::ActionRole);
  QPushButton* abort = box.addButton(QStringLiteral("&Abbruch"), QMessageBox::ActionRole);
  box.setDefaultButton(full);
  // All three buttons have the same role, so Qt could not tell by itself which one Esc means. With
  // this, Esc and the close box count as "Abbruch".
  box.setEscapeButton(abort);
  box.exec();
  if (box.clickedButton() == full) return Delivery::Full;
  if (box.clickedButton() == partial) return Delivery::Partial;
  return Delivery::Abort;
}

std::string askQuantity(const std::string& title, const std::string& prompt, const std::string& preset) {
  QInputDialog box(QApplication::activeWindow());
  box.setObjectName(QStringLiteral("Teillieferung"));
  box.setWindowTitle(toQString(title));
  box.setLabelText(toQString(prompt));
  // The preset stands in the field from the start, so OK alone returns it.
  box.setTextValue(toQString(preset));
  box.setOkButtonText(QStringLiteral("OK"));
  box.setCancelButtonText(QStringLiteral("Abbrechen"));
  box.setWindowModality(Qt::ApplicationModal);
  // Cancelling answers nothing, as an empty field does: the box asks again.
  if (box.exec() != QDialog::Accepted) return {};
  return toCp1252Lossy(box.textValue());
}

} // namespace

ReceiptQuestions receiptQuestions() { return {askDelivery, askQuantity}; }

int runConversionDialog(ConversionTarget target, const std::function<void(const std::string& topic)>& showHelp,
                        QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("Abo Dialog"));
  dialog.setWindowTitle(target == ConversionTarget::Orders ? QStringLiteral("Abo's in Aufträge umwandeln")
                                                           : QStringLiteral("Abo's in Bestellungen umwandeln"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(10);
  auto* frame = new QGroupBox(QStringLiteral("Abo's von"), &dialog);
  auto* column = new QVBoxLayout(frame);
  // Today is preselected for orders and tomorrow for purchases, so one choice is set even if the
  // user touches nothing.
  auto* today = new QRadioButton(QStringLiteral("von &Heute"), frame);
  auto* tomorrow = new QRadioButton(QStringLiteral("von &Morgen"), frame);
  auto* daysRow = new QHBoxLayout;
  // This button sits in a row layout of its own but has the same parent widget as the other two.
  // Qt makes radio buttons exclusive by parent, so the three still form one group.
  auto* days = new QRadioButton(QStringLiteral("für &Tage nach heute"), frame);
  auto* count = new QLineEdit(QStringLiteral("0"), frame);
  count->setObjectName(QStringLiteral("Tage"));
  // This limits only the length. Letters can be typed too, and conversionOffset gets the text as
  // it stands.
  count->setMaxLength(5);
  count->setFixedWidth(60);
  daysRow->addWidget(days);
  daysRow->addWidget(count);
  daysRow->addStretch(1);
  column->addWidget(today);
  column->addWidget(tomorrow);
  column->addLayout(daysRow);
  (target == ConversionTarget::Orders ? today : tomorrow)->setChecked(true);
  layout->addWidget(frame);

  auto* row = new QHBoxLayout;
  auto* convert = new QPushButton(QStringLiteral("&wandeln"), &dialog);
  auto* help = new QPushButton(QStringLiteral("&Hilfe"), &dialog);
  auto* abort = new QPushButton(QStringLiteral("&Abbruch"), &dialog);
  for (QPushButton* button : {convert, help, abort}) {
    // Dialog buttons are auto-default unless told otherwise, and Enter would then press whichever
    // has the focus. With this off, "wandeln" stays the default button.
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
    row->addWidget(button);
  }
  convert->setDefault(true);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Typing a number also selects the days option, so the count is not passed over in favour of
  // today or tomorrow. textEdited fires for the user's input only, not for text set by code.
  QObject::connect(count, &QLineEdit::textEdited, &dialog, [days] { days->setChecked(true); });
  QObject::connect(convert, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(abort, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(help, &QPushButton::clicked, &dialog, [&showHelp] {
    if (showHelp) showHelp("Abo Dialog");
  });
  // Cancelling gives -1, so callers must test for it before using the result as an offset.
  if (dialog.exec() != QDialog::Accepted) return -1;
  // The days option is what remains when neither of the other two is checked. The count is passed
  // along for every start, even where today or tomorrow was chosen.
  const ConversionStart start = today->isChecked()      ? ConversionStart::Today
                                : tomorrow->isChecked() ? ConversionStart::Tomorrow
                                                        : ConversionStart::Days;
  return conversionOffset(start, toCp1252Lossy(count->text()));
}

} // namespace bilvano
