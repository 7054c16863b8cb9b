/*
 * Builds two modal dialogs on the stack, runs each to its end and hands back the choice as an
 * optional. Both share the Arial dialog class, the date input and the button helper. A click
 * handler checks the typed date through normalisedReferenceDate, fills a local optional and
 * accepts; the function returns that optional only if the dialog ended accepted. The period dialog
 * goes on at once with a date that had to be put right, while the chart choice shows the corrected
 * date and waits for another click.
 */
#include "stats/ui/statistics_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "base/cp1252.h"
#include "core/ui/command_dialog.h"
#include "core/ui/pictures.h"
#include "platform/desktop.h"
#include "platform/qt/qt_text.h"
#include "stats/period.h"

namespace bilvano {
namespace {

// The using-declaration makes runModally public here, since the free functions below build and run
// the dialog from outside instead of deriving a class for each.
class StatisticsDialog : public CommandDialog {
public:
  StatisticsDialog(const QString& title, QWidget* parent) : CommandDialog(parent) {
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    // The statistics' dialogs are laid out in Arial.
    QFont arial(QStringLiteral("Arial"), font().pointSize());
    // Where Arial is not installed, the hint makes Qt look for another sans-serif font.
    arial.setStyleHint(QFont::SansSerif);
    setFont(arial);
  }
  using CommandDialog::runModally;
};

QPushButton* addButton(QBoxLayout* row, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  // Push buttons in a QDialog are auto-default unless told otherwise, and the default would move
  // with the focus. Switched off, it stays where setDefault puts it.
  button->setAutoDefault(false);
  button->setMinimumWidth(100);
  row->addWidget(button);
  return button;
}

// The reference date: typed into the places of DD.MM.YYYY.
QLineEdit* addDateInput(QBoxLayout* layout, const std::string& today, QWidget* parent) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Bezugsdatum:"), parent);
  auto* date = new QLineEdit(parent);
  date->setObjectName(QStringLiteral("Bezugsdatum"));
  // The mask keeps both points in place and takes only digits. typedDate reads displayText because
  // text() leaves out the blanks: a day typed only in its second place arrives as " 1.05.2024",
  // still ten characters long.
  date->setInputMask(QStringLiteral("99.99.9999"));
  date->setText(toQString(today));
  // Measured with one digit more than a date has, plus 12 pixels for the frame and margins.
  date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
  label->setBuddy(date);
  row->addWidget(label);
  row->addWidget(date);
  row->addStretch(1);
  layout->addLayout(row);
  return date;
}

// What the date input holds, blanks at the places not typed, as the period reads it.
std::string typedDate(const QLineEdit& date) { return toCp1252Lossy(date.displayText()); }

} // namespace

// Plain ASCII, so the bytes are the same in Windows-1252 and UTF-8.
std::string defaultPeriodTitle() { return "welcher Zeitraum ?"; }

std::optional<std::string> runPeriodDialog(const std::string& title, std::uint8_t chartKind, const std::string& today,
                                           Desktop& desktop, const ShowHelpTopic& showHelp, QWidget* parent) {
  StatisticsDialog dialog(toQString(title), parent);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(6);

  auto* choices = new QButtonGroup(&dialog);
  // The order must follow PeriodChoice: the index becomes the button's id, is compared with the
  // preselected choice and is cast back on "&OK". Index 2, for example, is "dieses &Quartal".
  const char* captions[] = {"&alle Aufträge", "dieses &Jahr", "dieses &Quartal", "diesen &Monat", "nur &Heute"};
  const std::optional<PeriodChoice> preselected = preselectedPeriod(chartKind);
  for (int index = 0; index < 5; ++index) {
    auto* radio = new QRadioButton(QString::fromUtf8(captions[index]), &dialog);
    radio->setChecked(preselected && static_cast<int>(*preselected) == index);
    choices->addButton(radio, index);
    layout->addWidget(radio);
  }
  layout->addSpacing(8);
  QLineEdit* date = addDateInput(layout, today, &dialog);
  layout->addSpacing(10);
  auto* row = new QHBoxLayout;
  QPushButton* ok = addButton(row, "&OK", &dialog);
  QPushButton* help = addButton(row, "&Hilfe", &dialog);
  QPushButton* cancel = addButton(row, "&Abbruch", &dialog);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Stays nullopt until a valid date is accepted. The handlers capture it and the other locals by
  // reference, which holds because they run while runModally has not yet returned.
  std::optional<std::string> pattern;
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
    const std::optional<std::string> reference = normalisedReferenceDate(typedDate(*date));
    if (!reference) {
      // No day of the calendar: nothing is chosen with it.
      desktop.beep();
      date->setFocus();
      date->selectAll();
      return;
    }
    // A byte 9 outside 0 ... 4 preselects nothing; "&OK" then takes all orders.
    const int chosen = std::max(choices->checkedId(), 0);
    // checkedId gives -1 when no button is checked, and the line above turns that into 0, so the
    // cast gets 0 ... 4.
    pattern = periodPattern(static_cast<PeriodChoice>(chosen), *reference);
    dialog.accept();
  });
  QObject::connect(help, &QPushButton::clicked, &dialog, [&] {
    // Calling an empty std::function would throw std::bad_function_call; with this test a caller
    // without help can pass one, and the button does nothing.
    if (showHelp) showHelp("Zeitraum");
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  ok->setDefault(true);
  ok->setFocus();
  dialog.runModally();
  return dialog.result() == QDialog::Accepted ? pattern : std::nullopt;
}

std::optional<StatisticsChoice> runStatisticsChoiceDialog(TurnoverSubject subject, const std::string& today,
                                                          const Pictures& pictures, Desktop& desktop,
                                                          QWidget* parent) {
  StatisticsDialog dialog(QStringLiteral("Statistikdarstellung"), parent);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(10);

  auto* frame = new QGroupBox(&dialog);
  auto* pictureRow = new QHBoxLayout(frame);
  pictureRow->setContentsMargins(16, 12, 16, 12);
  pictureRow->setSpacing(16);
  const auto addPicture = [&](const char* name, const char* tip) {
    auto* button = new QToolButton(frame);
    button->setObjectName(QString::fromUtf8(name));
    const QPixmap picture = pictures.picture(name);
    button->setIcon(QIcon(picture));
    // The size is in device-independent pixels: a picture 96 pixels wide with a pixel ratio of 2
    // is shown 48 wide. A picture that is null still leaves a button of usable size.
    button->setIconSize(picture.isNull() ? QSize(48, 48) : picture.deviceIndependentSize().toSize());
    button->setAutoRaise(false);
    button->setToolTip(QString::fromUtf8(tip));
    button->setFocusPolicy(Qt::StrongFocus);
    pictureRow->addWidget(button);
    return button;
  };
  // This stretch and the one after the buttons share the spare width, which keeps the pair
  // centred.
  pictureRow->addStretch(1);
  QToolButton* pie = addPicture("Kreis", "Tortengrafik");
  QToolButton* line = addPicture("Linien", "Liniengrafik");
  pictureRow->addStretch(1);
  layout->addWidget(frame);

  const bool forArticle =
      subject == TurnoverSubject::ArticleAmounts || subject == TurnoverSubject::ArticleQuantities;
  auto* pieces = new QCheckBox(QStringLiteral("Stückzahlen"), &dialog);
  pieces->setChecked(subject == TurnoverSubject::ArticleQuantities);
  // A hidden widget takes no room in the layout, so for the other subjects the fixed-size dialog
  // comes out shorter.
  pieces->setVisible(forArticle);
  layout->addWidget(pieces);

  QLineEdit* date = addDateInput(layout, today, &dialog);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* cancel = addButton(row, "&Abbruch", &dialog);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  std::optional<StatisticsChoice> chosen;
  const auto choose = [&](StatisticsChoice::Chart chart) {
    const std::string typed = typedDate(*date);
    const std::optional<std::string> reference = normalisedReferenceDate(typed);
    // A chart is chosen only when the text already equals its normalised form. Otherwise the
    // dialog stays open, and the next click checks the field again from the start.
    if (!reference || *reference != typed) {
      // Put right (or, for no day of the calendar, marked) with a beep; the user looks
      // again before a chart is drawn.
      desktop.beep();
      if (reference) date->setText(toQString(*reference));
      date->setFocus();
      date->selectAll();
      return;
    }
    StatisticsChoice choice;
    choice.chart = chart;
    // The check box decides in both directions: an ArticleQuantities subject comes back as
    // ArticleAmounts once it is unchecked.
    choice.subject = forArticle ? (pieces->isChecked() ? TurnoverSubject::ArticleQuantities
                                                       : TurnoverSubject::ArticleAmounts)
                                : subject;
    choice.reference = *reference;
    chosen = choice;
    dialog.accept();
  };
  QObject::connect(pie, &QToolButton::clicked, &dialog, [&] { choose(StatisticsChoice::Chart::Pie); });
  QObject::connect(line, &QToolButton::clicked, &dialog, [&] { choose(StatisticsChoice::Chart::Line); });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  cancel->setFocus();
  dialog.runModally();
  return dialog.result() == QDialog::Accepted ? chosen : std::nullopt;
}

} // namespace bilvano
