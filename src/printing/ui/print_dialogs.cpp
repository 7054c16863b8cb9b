/*
 * Builds the modal dialogs around printing and hands their answers back as values. The range
 * dialogs share one set of helpers: copies field, radio frame and button row, where the button
 * pressed fills a destination that stays empty after a cancel. The two settings dialogs instead
 * work on the Settings object directly while they are open and put the copied part back unless
 * they were accepted. Radio buttons carry enum values or table indexes as their ids, so the order
 * of captions has to follow the order of those values. The file choosers return an absolute
 * Windows-1252 path, or "" for no choice.
 */
#include "printing/ui/print_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "base/cp1252.h"
#include "core/ui/command_dialog.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// The using declarations make both members public here, since the dialogs are built by free
// functions and not by subclasses.
class PrintDialog : public CommandDialog {
public:
  PrintDialog(const char* title, QWidget* parent) : CommandDialog(parent) {
    setWindowTitle(QString::fromUtf8(title));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
  }
  using CommandDialog::guarded;
  using CommandDialog::runModally;
};

// With auto-default off, Enter goes to the button that was made the default, whichever other
// button has the focus. Captions are UTF-8.
QPushButton* addButton(QBoxLayout* row, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setAutoDefault(false);
  button->setMinimumWidth(120);
  row->addWidget(button);
  return button;
}

QVBoxLayout* dialogLayout(QDialog& dialog) {
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(10);
  // Ties the window to the size its contents ask for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  return layout;
}

// "Anzahl der Kopien:" with its edit field.
QLineEdit* addCopiesField(QVBoxLayout* layout, int copies, QWidget* parent) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Anzahl der Kopien:"), parent);
  auto* edit = new QLineEdit(QString::number(copies), parent);
  edit->setObjectName(QStringLiteral("copies"));
  // The only limit on the input: there is no validator, so letters or an empty field can still
  // reach copiesIn.
  edit->setMaxLength(3);
  edit->setFixedWidth(56);
  edit->setAlignment(Qt::AlignRight);
  label->setBuddy(edit);
  row->addWidget(label);
  row->addWidget(edit);
  row->addStretch(1);
  layout->addLayout(row);
  return edit;
}

// Trims first, so " 2 " is parsed as "2"; everything else about odd text is left to
// copiesFromText.
int copiesIn(const QLineEdit* edit) { return copiesFromText(edit->text().trimmed().toStdString()); }

// The buttons of both "Drucker-Dialog" windows. The destination stays nullopt after
// "&Abbruch".
struct RangeButtons {
  // Handed back so that the dialog can set the focus once all its widgets exist.
  QPushButton* print = nullptr;
  QPushButton* preview = nullptr;
};

// The handlers keep `hooks` and `destination` by reference. Both must therefore belong to the
// calling function and stay alive until its runModally has returned, and `destination` may be read
// only after that.
RangeButtons addRangeButtons(QVBoxLayout* layout, PrintDialog& dialog, const RangeDialogHooks& hooks,
                             std::optional<PrintDestination>& destination) {
  auto* setUpRow = new QHBoxLayout;
  QPushButton* setUp = addButton(setUpRow, "Drucker &Einrichtung", &dialog);
  setUpRow->addStretch(1);
  layout->addLayout(setUpRow);
  auto* row = new QHBoxLayout;
  RangeButtons buttons;
  buttons.print = addButton(row, "&Drucken", &dialog);
  buttons.preview = addButton(row, "&Vorschau", &dialog);
  QPushButton* help = addButton(row, "&Hilfe", &dialog);
  QPushButton* cancel = addButton(row, "&Abbruch", &dialog);
  layout->addLayout(row);
  buttons.print->setDefault(true);

  // Leaves the dialog open, so the printer can be set up and the same dialog then answered. The
  // hook runs through guarded because an exception must not leave a Qt slot.
  QObject::connect(setUp, &QPushButton::clicked, &dialog, [&dialog, &hooks] {
    if (hooks.setUpPrinter) dialog.guarded(hooks.setUpPrinter);
  });
  // Printing and preview both accept the dialog; they differ only in the destination. Escape and
  // the close box set none, so they count as "&Abbruch".
  QObject::connect(buttons.print, &QPushButton::clicked, &dialog, [&dialog, &destination] {
    destination = PrintDestination::Printer;
    dialog.accept();
  });
  QObject::connect(buttons.preview, &QPushButton::clicked, &dialog, [&dialog, &destination] {
    destination = PrintDestination::Preview;
    dialog.accept();
  });
  QObject::connect(help, &QPushButton::clicked, &dialog, [&hooks] {
    if (hooks.showHelp) hooks.showHelp("Druckerdialog");
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return buttons;
}

// Radio buttons in a frame, numbered from 0 in the button group.
QButtonGroup* addRadioFrame(QVBoxLayout* layout, const char* frameTitle, std::initializer_list<const char*> captions,
                            QWidget* parent, QWidget* above = nullptr) {
  auto* frame = new QGroupBox(QString::fromUtf8(frameTitle), parent);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(14, 8, 14, 10);
  column->setSpacing(4);
  // Adding the widget to this layout also makes the frame its parent, so a box created on the
  // dialog ends up inside the frame, above the radio buttons.
  if (above) column->addWidget(above);
  auto* group = new QButtonGroup(parent);
  int id = 0;
  for (const char* caption : captions) {
    auto* radio = new QRadioButton(QString::fromUtf8(caption), frame);
    // Ids follow the order of the captions from 0, and callers cast them straight to an enum.
    // Inserting or moving a caption without changing the enum would silently shift the answers.
    group->addButton(radio, id++);
    column->addWidget(radio);
  }
  layout->addWidget(frame);
  return group;
}

// The slots of "Formulare" with their buttons' captions, as the dialog shows them: the
// documents, the labels and lists, the letters and the exports.
struct FormSlotButton {
  // Index into Settings::forms, not the position of the button.
  std::size_t slot;
  const char* caption;
};
// The order here is the order on screen and is independent of the slot numbers. Slot 37 stands
// behind two buttons, so a form chosen for "Angebot" is also the one for "eigenes Formular".
constexpr std::array kFormSlotButtons{
    FormSlotButton{2, "&Rechnung"},           FormSlotButton{3, "&Lieferschein"},
    FormSlotButton{4, "&Quittung"},           FormSlotButton{5, "&Auftragsbestätigung"},
    FormSlotButton{37, "Angebot"},            FormSlotButton{37, "eigenes Formular"},
    FormSlotButton{6, "&1.Mahnung"},          FormSlotButton{7, "&2.Mahnung"},
    FormSlotButton{8, "&3.Mahnung"},          FormSlotButton{40, "&4.Mahnung"},
    FormSlotButton{41, "&5.Mahnung"},         FormSlotButton{42, "An&waltsbrief"},
    FormSlotButton{9, "&Zahlschein"},         FormSlotButton{10, "&Paketkarte"},
    FormSlotButton{15, "Paketaufkleber"},     FormSlotButton{11, "A4 Nachnahme"},
    FormSlotButton{12, "A5 Nachnahme"},       FormSlotButton{13, "A4 Warensendung"},
    FormSlotButton{14, "A5 Warensendung"},    FormSlotButton{38, "Brief A4"},
    FormSlotButton{39, "Brief A5"},           FormSlotButton{16, "Kundenaufkleber"},
    FormSlotButton{17, "Kundenliste"},        FormSlotButton{18, "Artikelaufkleber"},
    FormSlotButton{19, "Artikelliste"},       FormSlotButton{20, "Lageraufkleber"},
    FormSlotButton{21, "Lagerliste"},         FormSlotButton{22, "Auftragsliste"},
    FormSlotButton{23, "Auftragsaufkleber"},  FormSlotButton{44, "Mahnliste"},
    FormSlotButton{45, "Offenepostenliste"},  FormSlotButton{46, "Abschlußliste"},
    FormSlotButton{48, "Inventurliste"},      FormSlotButton{47, "Bestellformular"},
    FormSlotButton{66, "Bestellung"},         FormSlotButton{67, "Bestellmahnung"},
    FormSlotButton{68, "Bestelliste"},        FormSlotButton{69, "Aboliste"},
    FormSlotButton{70, "Provisionsliste"},    FormSlotButton{71, "Mit.-Auftragsliste"},
    FormSlotButton{52, "Kundenexport"},       FormSlotButton{56, "Artikelexport"},
    FormSlotButton{60, "Lagerexport"},        FormSlotButton{64, "Auftragsexport"},
};
// The 44 buttons fill eleven rows of four; a further entry would start a twelfth row by itself.
constexpr int kFormButtonColumns = 4;

} // namespace

// Returns nullopt unless "&Drucken" or "&Vorschau" was pressed. `proposed` only presets the
// widgets and is not changed.
std::optional<OrderRangeAnswer> runOrderRangeDialog(const OrderRange& proposed, int copies,
                                                    const RangeDialogHooks& hooks, QWidget* parent) {
  PrintDialog dialog("Drucker-Dialog", parent);
  QVBoxLayout* layout = dialogLayout(dialog);
  auto* fromHere = new QCheckBox(QStringLiteral("&ab diesem Auftrag alle weiteren"), &dialog);
  fromHere->setChecked(proposed.fromHereOn);
  QButtonGroup* status = addRadioFrame(layout, "Druckbereich",
                                       {"&unbearbeitete Aufträge", "&Aufträge für die Angebote erstellt wurden",
                                        "Aufträge, die &Storniert wurden", "s&äumige Aufträge",
                                        "Status wird nicht beachtet"},
                                       &dialog, fromHere);
  // The status value is used as the button id, so it must lie between 0 and 4: button() gives a
  // null pointer for an id it does not know.
  status->button(static_cast<int>(proposed.status))->setChecked(true);
  // Clamped before it is shown, so the field starts with a number in the permitted range whatever
  // the caller passes.
  QLineEdit* copiesEdit = addCopiesField(layout, clampCopies(copies), &dialog);
  std::optional<PrintDestination> destination;
  const RangeButtons buttons = addRangeButtons(layout, dialog, hooks, destination);
  buttons.print->setFocus();
  dialog.runModally();
  if (!destination) return std::nullopt;
  OrderRangeAnswer answer;
  answer.range.fromHereOn = fromHere->isChecked();
  // One radio button is checked from the start and the group is exclusive, so checkedId() cannot
  // be -1 here. The third caption, for example, comes back as the StatusChoice with value 2.
  answer.range.status = static_cast<StatusChoice>(status->checkedId());
  answer.copies = copiesIn(copiesEdit);
  answer.destination = *destination;
  return answer;
}

// Works like the order range dialog, but takes no proposed range: it opens with
// AddressRange::SearchAll each time.
std::optional<AddressRangeAnswer> runAddressRangeDialog(int copies, const RangeDialogHooks& hooks, QWidget* parent) {
  PrintDialog dialog("Drucker-Dialog", parent);
  QVBoxLayout* layout = dialogLayout(dialog);
  QButtonGroup* range = addRadioFrame(layout, "Druckbereich",
                                      {"&nur diese Adresse (nur)", "alle du&rchsuchen",
                                       "ab dieser Adressen alle d&urchsuchen", "alle Adressen a&b dieser",
                                       "a&lle Adressen"},
                                      &dialog);
  // The captions above must stand in the order of AddressRange, for this preset as well as for the
  // cast of the answer below.
  range->button(static_cast<int>(AddressRange::SearchAll))->setChecked(true);
  QLineEdit* copiesEdit = addCopiesField(layout, clampCopies(copies), &dialog);
  std::optional<PrintDestination> destination;
  const RangeButtons buttons = addRangeButtons(layout, dialog, hooks, destination);
  buttons.print->setFocus();
  dialog.runModally();
  if (!destination) return std::nullopt;
  return AddressRangeAnswer{static_cast<AddressRange>(range->checkedId()), copiesIn(copiesEdit), *destination};
}

// The shortest of the three, for jobs whose range is already settled, such as the dunning letters:
// it asks just for copies and destination.
std::optional<CopiesAnswer> runCopiesDialog(int copies, const RangeDialogHooks& hooks, QWidget* parent) {
  PrintDialog dialog("Drucker-Dialog", parent);
  QVBoxLayout* layout = dialogLayout(dialog);
  QLineEdit* copiesEdit = addCopiesField(layout, clampCopies(copies), &dialog);
  std::optional<PrintDestination> destination;
  const RangeButtons buttons = addRangeButtons(layout, dialog, hooks, destination);
  buttons.print->setFocus();
  dialog.runModally();
  if (!destination) return std::nullopt;
  return CopiesAnswer{copiesIn(copiesEdit), *destination};
}

// Returns true only after "&Übernehmen". Printers set up meanwhile go into `settings` at once,
// while the copy numbers stay plain text in their fields until then.
bool runPrinterRolesDialog(Settings& settings, const PrinterRolesHooks& hooks, QWidget* parent) {
  PrintDialog dialog("Druckereinrichtung", parent);
  QVBoxLayout* layout = dialogLayout(dialog);
  // What "&Abbruch" puts back: the printers set up while the dialog was open.
  const auto printersBefore = settings.printers;

  // The one title heads both columns, the roles on the left and their copies on the right.
  auto* frame = new QGroupBox(QStringLiteral("Druckerwahl                           Kopien"), &dialog);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(14, 8, 14, 10);
  grid->setHorizontalSpacing(24);
  auto* roles = new QButtonGroup(&dialog);
  std::array<QLineEdit*, kPrinterRoles> copies{};
  int row = 0;
  for (const PrinterRoleEntry& entry : printerRoleEntries()) {
    auto* radio = new QRadioButton(QString::fromUtf8(entry.caption), frame);
    // The id is the role itself and not the row, so the order of printerRoleEntries() can change
    // without mixing up the roles.
    roles->addButton(radio, static_cast<int>(entry.role));
    auto* edit = new QLineEdit(QString::number(roleCopies(settings, entry.role)), frame);
    edit->setObjectName(QStringLiteral("copies%1").arg(static_cast<int>(entry.role)));
    edit->setMaxLength(3);
    edit->setFixedWidth(56);
    edit->setAlignment(Qt::AlignRight);
    // Indexed by role, so each role value must be below kPrinterRoles. A role without an entry
    // leaves a null pointer here, which the loop in "&Übernehmen" does not touch because it walks
    // the same entries.
    copies[static_cast<std::size_t>(entry.role)] = edit;
    grid->addWidget(radio, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  }
  roles->button(static_cast<int>(PrinterRole::Standard))->setChecked(true);
  layout->addWidget(frame);

  auto* buttons = new QHBoxLayout;
  QPushButton* setUp = addButton(buttons, "&Einrichtung", &dialog);
  QPushButton* take = addButton(buttons, "&Übernehmen", &dialog);
  QPushButton* help = addButton(buttons, "&Hilfe", &dialog);
  QPushButton* cancel = addButton(buttons, "&Abbruch", &dialog);
  layout->addLayout(buttons);
  take->setDefault(true);

  // Sets up the role whose radio button is checked at the moment of the click, not the one whose
  // copies field has the focus.
  QObject::connect(setUp, &QPushButton::clicked, &dialog, [&] {
    if (hooks.setUp) dialog.guarded([&] { hooks.setUp(static_cast<PrinterRole>(roles->checkedId())); });
  });
  // All copy numbers go into the settings before save is called. accept() comes last, so a save
  // that throws does not count as taken.
  QObject::connect(take, &QPushButton::clicked, &dialog, [&] {
    dialog.guarded([&] {
      for (const PrinterRoleEntry& entry : printerRoleEntries())
        setRoleCopies(settings, entry.role, copiesIn(copies[static_cast<std::size_t>(entry.role)]));
      if (hooks.save) hooks.save();
      dialog.accept();
    });
  });
  QObject::connect(help, &QPushButton::clicked, &dialog, [&hooks] {
    if (hooks.showHelp) hooks.showHelp("Drucker einrichten");
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  take->setFocus();
  dialog.runModally();
  const bool taken = dialog.result() == QDialog::Accepted;
  // Reached by "&Abbruch", Escape and the close box alike. The copy was made before any button
  // could be clicked, so it undoes every printer set up in this dialog.
  if (!taken) settings.printers = printersBefore;
  return taken;
}

// A form chosen takes effect in `settings` immediately; "&OK" saves the lot, and any other way out
// puts the copied forms back.
bool runFormsDialog(Settings& settings, const FormsDialogHooks& hooks, QWidget* parent) {
  PrintDialog dialog("Formulare", parent);
  QVBoxLayout* layout = dialogLayout(dialog);
  // What "&Abbruch" puts back.
  const auto formsBefore = settings.forms;

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  int index = 0;
  for (const FormSlotButton& slotButton : kFormSlotButtons) {
    auto* button = new QPushButton(QString::fromUtf8(slotButton.caption), &dialog);
    button->setAutoDefault(false);
    button->setMinimumWidth(150);
    // The tooltip is where the dialog shows which form file a slot holds.
    button->setToolTip(toQString(settings.forms[slotButton.slot]));
    // Fills the grid row by row: index 5, "eigenes Formular", lands in row 1, column 1, both
    // counted from 0.
    grid->addWidget(button, index / kFormButtonColumns, index % kFormButtonColumns);
    ++index;
    const std::size_t slot = slotButton.slot;
    // `slot` and `button` are captured by value because they end with each turn of the loop, long
    // before a click. The references belong to the whole function and outlast the modal run.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &settings, &hooks, slot, button] {
      if (!hooks.chooseForm) return;
      dialog.guarded([&] {
        const std::string chosen = hooks.chooseForm(settings.forms[slot]);
        // An empty or all-blank name means that nothing was chosen; the slot keeps its form, so
        // this dialog cannot clear a slot.
        if (chosen.find_first_not_of(' ') == std::string::npos) return;
        settings.forms[slot] = chosen;
        button->setToolTip(toQString(chosen));
      });
    });
  }
  layout->addLayout(grid);
  layout->addSpacing(6);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* ok = addButton(buttons, "&OK", &dialog);
  QPushButton* help = addButton(buttons, "&Hilfe", &dialog);
  QPushButton* cancel = addButton(buttons, "&Abbruch", &dialog);
  layout->addLayout(buttons);
  ok->setDefault(true);
  // Saves before accepting: if the save throws, the dialog is not accepted and leaving it still
  // restores the old forms.
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
    dialog.guarded([&] {
      if (hooks.save) hooks.save();
      dialog.accept();
    });
  });
  QObject::connect(help, &QPushButton::clicked, &dialog, [&hooks] {
    if (hooks.showHelp) hooks.showHelp("Formulare");
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  ok->setFocus();
  dialog.runModally();
  const bool taken = dialog.result() == QDialog::Accepted;
  if (!taken) settings.forms = formsBefore;
  return taken;
}

// `initial` and the result are Windows-1252, while Qt works in Unicode between them. The result is
// absolute with the system's separators.
std::string chooseFormFile(const std::string& initial, QWidget* parent) {
  const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Formular auswählen"),
                                                    toQString(initial),
                                                    QStringLiteral("Formulare (*.FOR);;Alle Dateien (*.*)"));
  if (path.isEmpty()) return {};
  // A path that toCp1252 cannot convert also becomes "", so callers treat it like a cancelled
  // choice.
  return toCp1252(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())).value_or("");
}

// `title` is UTF-8, unlike `initial` and the result, which are Windows-1252. "" means cancelled or
// not convertible, as in chooseFormFile.
std::string chooseTextFile(const std::string& initial, const char* title, QWidget* parent) {
  // A name too short to be one (an empty slot, "A:") starts the dialog without one.
  const QString start = initial.size() < 4 ? QString() : toQString(initial);
  // The null pointer says that the filter picked is of no interest; the file's ending is not
  // checked afterwards, as "Alle Dateien" lets any file through.
  const QString path = QFileDialog::getOpenFileName(
      parent, QString::fromUtf8(title), start,
      QStringLiteral("Texte (*.TXT);;Anleitungen (*.DOC);;Formulare (*.FOR);;Alle Dateien (*.*)"), nullptr,
      QFileDialog::ReadOnly);
  if (path.isEmpty()) return {};
  return toCp1252(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())).value_or("");
}

// The empty name falls under the length check of chooseTextFile, so this dialog has no file
// preselected.
std::string chooseSerialLetterText(QWidget* parent) { return chooseTextFile({}, "Serienbrieftext auswählen", parent); }

// Only asks what to print and starts nothing itself; every way out except "&Drucken" gives
// PrintSelection::None.
PrintSelection runPrintSelectionDialog(const ShowHelp& showHelp, QWidget* parent) {
  PrintDialog dialog("Was möchten Sie Ausdrucken", parent);
  QVBoxLayout* layout = dialogLayout(dialog);
  QButtonGroup* what = addRadioFrame(layout, "was ?", {"&Aufkleber", "&Formulare", "&Serienbriefe"}, &dialog);
  what->button(0)->setChecked(true);
  auto* buttons = new QHBoxLayout;
  QPushButton* print = addButton(buttons, "&Drucken", &dialog);
  QPushButton* help = addButton(buttons, "&Hilfe", &dialog);
  QPushButton* cancel = addButton(buttons, "A&bbruch", &dialog);
  layout->addLayout(buttons);
  print->setDefault(true);
  // Connected straight to accept: with a single accepting button, the dialog's result is enough
  // and no flag is needed.
  QObject::connect(print, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(help, &QPushButton::clicked, &dialog, [&showHelp] {
    if (showHelp) showHelp("Druckauswahlfenster");
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  print->setFocus();
  dialog.runModally();
  if (dialog.result() != QDialog::Accepted) return PrintSelection::None;
  // Translates the radio id into the answer, so the entries must stand in the order of the
  // captions: id 1, "&Formulare", gives Forms. The button preset above keeps the index between 0
  // and 2.
  constexpr PrintSelection kChoices[] = {PrintSelection::Labels, PrintSelection::Forms, PrintSelection::SerialLetters};
  return kChoices[what->checkedId()];
}

} // namespace bilvano
