/*
 * Lays out and runs the settings dialogs, one function per dialog. Each function builds its editor
 * first and the window second, both on the stack, so the editor outlives the window that refers to
 * it. Edits are tied to the editor by input index, looked up by key or taken from the position.
 * Check boxes and radio buttons are not editor inputs and travel through readExtras and showExtras
 * instead. These lambdas capture locals by reference, which holds because run() is modal and
 * returns before the locals go.
 */
#include "config/ui/settings_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <filesystem>

#include "base/cp1252.h"
#include "base/paths.h"
#include "config/settings_editors.h"
#include "config/ui/settings_dialog_window.h"
#include "core/application.h"
#include "core/ui/main_window.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// The view need not end in a null character, so its length is passed along.
QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A grid whose labels sit left-aligned before their inputs.
QGridLayout* formGrid(SettingsDialogWindow& window) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(window.columns(2));
  grid->setVerticalSpacing(window.columns(1));
  return grid;
}

void addRow(QGridLayout* grid, SettingsDialogWindow& window, int row, int column, std::size_t input,
            int visible = 0, int span = 1) {
  // A row takes two grid columns, label and edit. A larger span widens only the edit's share, and
  // the left alignment keeps the edit at its own width inside it.
  grid->addWidget(window.label(input), row, column);
  grid->addWidget(window.lineEdit(input, visible), row, column + 1, 1, span, Qt::AlignLeft);
}

// A row whose input reaches as far right as the widest row below it (at least `visible`
// characters), so that long inputs end in one line.
void addWideRow(QGridLayout* grid, SettingsDialogWindow& window, int row, std::size_t input, int visible,
                int span) {
  // lineEdit() fixes the width, so that width becomes the minimum and the upper limit is lifted;
  // with no alignment given, the edit then fills its cells.
  QLineEdit* edit = window.lineEdit(input, visible);
  edit->setMinimumWidth(edit->width());
  edit->setMaximumWidth(QWIDGETSIZE_MAX);
  grid->addWidget(window.label(input), row, 0);
  grid->addWidget(edit, row, 1, 1, span);
}

// Check boxes and choices stand closer together than the rows of inputs.
QVBoxLayout* choiceColumn() {
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  return column;
}

// The file-open dialog of "Firmenlogo".
QString pickLogoWithQt(QWidget* parent, const QString& startDirectory) {
  QFileDialog dialog(parent, QStringLiteral("Firmenlogo auswählen"), startDirectory);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Files copied from old installations are upper case, new ones often lower case.
  dialog.setNameFilter(QStringLiteral("Grafiken (*.BMP *.DIB *.bmp *.dib)"));
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // German captions also where Qt's own translations are not installed.
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Dateiname:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Ö&ffnen"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Abbruch"));
  // An empty result means cancelled, which the caller takes as no change.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

// Where the logo dialog opens: the current logo's directory, else the program directory.
QString logoStartDirectory(const Application& application, const std::string& logo) {
  // A blank caption, a bare file name without a directory, or a directory that is gone leads to
  // the program directory.
  if (!trim(logo).empty()) {
    const std::filesystem::path path = nativePath(logo);
    // With an error code, is_directory answers false for a path it cannot check instead of
    // throwing.
    std::error_code error;
    if (path.has_parent_path() && std::filesystem::is_directory(path.parent_path(), error))
      return QFile::decodeName(QByteArray::fromStdString(path.parent_path().native()));
  }
  return QFile::decodeName(QByteArray::fromStdString(nativePath(application.directories().program).native()));
}

} // namespace

void runCompanyDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks) {
  CompanyEditor editor(application.settingsServices());
  SettingsDialogWindow window(editor, application.desktop(), hooks, parent);

  // Inputs in their input order: names and address, then EG-ID, the telephone numbers
  // and the two bank accounts, each on a line of its own.
  QGridLayout* grid = formGrid(window);
  // The first four inputs are taken by position, row 0 showing input 0. Span 5 covers columns 1 to
  // 5, as far as the bank rows below reach.
  for (int row = 0; row < 4; ++row) addWideRow(grid, window, row, static_cast<std::size_t>(row), 60, 5);
  addRow(grid, window, 4, 0, editor.indexOf("company.EGID"));
  addRow(grid, window, 5, 0, editor.indexOf("company.TELEFON"));
  // Span 3 lets the edit reach over columns 3 to 5 instead of widening column 3, which holds the
  // bank code below.
  addRow(grid, window, 5, 2, editor.indexOf("company.TELEFAX"), 0, 3);
  addRow(grid, window, 6, 0, editor.indexOf("company.BTX"));
  addRow(grid, window, 6, 2, editor.indexOf("company.TELEX"), 0, 3);
  for (int bank = 0; bank < 2; ++bank) {
    // Keys count from 1 and rows from 7: bank 0 uses "company.BANK1" in row 7, bank 1 uses
    // "company.BANK2" in row 8.
    const std::string n = std::to_string(bank + 1);
    addRow(grid, window, 7 + bank, 0, editor.indexOf("company.BANK" + n));
    addRow(grid, window, 7 + bank, 2, editor.indexOf("company.BANKLEITZAHL" + n));
    addRow(grid, window, 7 + bank, 4, editor.indexOf("company.KONTONUMMER" + n));
  }
  window.finish(grid);
  window.run();
}

void runDirectInvoicingDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks) {
  DirectInvoicingEditor editor(application.settingsServices());
  SettingsDialogWindow window(editor, application.desktop(), hooks, parent);
  QGridLayout* grid = formGrid(window);
  addRow(grid, window, 0, 0, editor.indexOf("direct.article"));
  addRow(grid, window, 1, 0, editor.indexOf("direct.vatclass"), 3);
  addRow(grid, window, 2, 0, editor.indexOf("direct.unit"), 12);
  window.finish(grid);
  window.run();
}

void runCurrencyDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks) {
  CurrencyEditor editor(application.settingsServices());
  SettingsDialogWindow window(editor, application.desktop(), hooks, parent);
  QGridLayout* grid = formGrid(window);
  // Addressed by position: the abbreviation is the editor's input 0.
  addRow(grid, window, 0, 0, 0, 6);
  window.finish(grid);
  window.run();
}

void runVatDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks) {
  VatEditor editor(application.settingsServices());
  SettingsDialogWindow window(editor, application.desktop(), hooks, parent);

  auto* body = new QVBoxLayout;
  QVBoxLayout* choices = choiceColumn();
  auto* inclusive = new QRadioButton(QStringLiteral("inklusive Umsatzsteuer"), &window);
  auto* exclusive = new QRadioButton(QStringLiteral("zuzüglich Umsatzsteuer"), &window);
  inclusive->setObjectName(QStringLiteral("byte.3.inclusive"));
  exclusive->setObjectName(QStringLiteral("byte.3.exclusive"));
  // The group lets one button be checked at a time, so showExtras only has to check the right one
  // and readExtras only has to ask one.
  auto* choice = new QButtonGroup(&window);
  choice->addButton(inclusive);
  choice->addButton(exclusive);
  choices->addWidget(inclusive, 0, Qt::AlignLeft);
  choices->addWidget(exclusive, 0, Qt::AlignLeft);
  body->addLayout(choices);

  QGridLayout* grid = formGrid(window);
  // The loop index is VAT class, input index and grid row at once, so the editor's first five
  // inputs must be the rates in class order.
  for (std::size_t c = 0; c < VatEditor::kShownClasses; ++c) {
    const int row = static_cast<int>(c);
    auto* rate = new QHBoxLayout;
    rate->setSpacing(window.columns(1));
    rate->addWidget(window.lineEdit(c));
    rate->addWidget(new QLabel(QStringLiteral("%"), &window));
    rate->addStretch(1);
    grid->addWidget(window.label(c), row, 0);
    grid->addLayout(rate, row, 1);
  }
  body->addLayout(grid);

  window.showExtras = [&] { (editor.exclusive() ? exclusive : inclusive)->setChecked(true); };
  window.readExtras = [&] { editor.setExclusive(exclusive->isChecked()); };
  // The window calls showExtras itself only after clearing, so the first showing is done here.
  window.showExtras();
  window.finish(body);
  window.run();
}

void runDunningSettingsDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks) {
  DunningSettingsEditor editor(application.settingsServices());
  SettingsDialogWindow window(editor, application.desktop(), hooks, parent);
  QGridLayout* grid = formGrid(window);
  // Each caption leaves room for its input ("1. Mahnung nach        Tagen drucken"): the
  // input stands in the gap, the fees are followed by the currency.
  const QString currency = toQString(std::string(trim(application.settings().forms[slot::Currency])));
  for (std::size_t i = 0; i < editor.inputs().size(); ++i) {
    const QString caption = toQString(editor.inputs()[i].caption);
    // The first double blank marks the gap: the first dunning caption gives "1. Mahnung nach"
    // before the input and "Tagen drucken" after it. A fee caption without a gap gives -1, and
    // left(-1) returns it whole.
    const qsizetype gap = caption.indexOf(QStringLiteral("  "));
    const QString before = caption.left(gap).trimmed();
    // Inputs 0 to 5 are day counts and the rest are fees, so input 5 lands in row 5 and input 6 in
    // row 7.
    const QString after = i < 6 ? caption.mid(gap).trimmed() : currency;
    // The fees stand apart from the days, below an empty row.
    const int row = static_cast<int>(i < 6 ? i : i + 1);
    // label() would show the caption unsplit, so the label and its buddy are set up here.
    auto* label = new QLabel(before, &window);
    QLineEdit* edit = window.lineEdit(i, 6);
    edit->setAlignment(Qt::AlignRight);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(after, &window), row, 2);
  }
  grid->setRowMinimumHeight(6, window.columns(1));
  // Column 3 is empty and takes the spare width, so the text stays close behind its edit.
  grid->setColumnStretch(3, 1);
  window.finish(grid);
  window.run();
}

void runGeneralSettingsDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks) {
  GeneralSettingsEditor editor(application.settingsServices());
  SettingsDialogWindow window(editor, application.desktop(), hooks, parent);

  auto* body = new QVBoxLayout;
  QVBoxLayout* choices = choiceColumn();
  // The array index is the editor's switch number: box 0 stands for bit 0.
  std::array<QCheckBox*, GeneralSettingsEditor::kStartupSwitches> switches{};
  for (std::size_t bit = 0; bit < switches.size(); ++bit) {
    switches[bit] = new QCheckBox(utf8(GeneralSettingsEditor::startupSwitchCaptionUtf8(bit)), &window);
    switches[bit]->setObjectName(QStringLiteral("startup.%1").arg(bit));
    choices->addWidget(switches[bit], 0, Qt::AlignLeft);
  }
  body->addLayout(choices);

  // Printer margins and decimals on the left, the six next numbers on the right.
  QGridLayout* grid = formGrid(window);
  // Each half uses two grid columns: labels in 0 and 2, edits in 1 and 3. The position in an array
  // decides the row, so moving a key here changes only where it stands on screen.
  const char* left[] = {"byte.5", "byte.6", "decimals"};
  for (int row = 0; row < 3; ++row) addRow(grid, window, row, 0, editor.indexOf(left[row]));
  const char* right[] = {"next.customer", "next.article", "next.stock",
                         "next.order",    "next.purchase", "next.subscription"};
  for (int row = 0; row < 6; ++row) addRow(grid, window, row, 2, editor.indexOf(right[row]));
  grid->setColumnMinimumWidth(1, window.columns(8));
  body->addLayout(grid);

  window.showExtras = [&] {
    for (std::size_t bit = 0; bit < switches.size(); ++bit)
      switches[bit]->setChecked(editor.startupSwitch(bit));
  };
  // The boxes are read before clear() too, so one it does not reset keeps what the user just set.
  window.readExtras = [&] {
    for (std::size_t bit = 0; bit < switches.size(); ++bit)
      editor.setStartupSwitch(bit, switches[bit]->isChecked());
  };
  window.showExtras();
  window.finish(body);
  window.run();
}

void runRemarksDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks) {
  RemarksEditor editor(application.settingsServices());
  SettingsDialogWindow window(editor, application.desktop(), hooks, parent);
  auto* body = new QVBoxLayout;
  // A group names a run of inputs by first index and count: first 4 with count 4 covers inputs 4
  // to 7. Rows start at 0 again in each box.
  for (const SettingsGroup& group : editor.groups()) {
    auto* box = new QGroupBox(toQString(group.caption), &window);
    QGridLayout* grid = formGrid(window);
    for (std::size_t i = 0; i < group.count; ++i)
      addRow(grid, window, static_cast<int>(i), 0, group.first + i);
    box->setLayout(grid);
    body->addWidget(box);
  }
  window.finish(body);
  window.run();
}

void runInputFormsDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks) {
  InputFormsEditor editor(application.settingsServices());
  SettingsDialogWindow window(editor, application.desktop(), hooks, parent);
  Desktop& desktop = application.desktop();

  // Each group of captions in a frame headed by its name; the unit captions of the
  // article form in two rows of four.
  auto groupBox = [&](std::size_t g, int perRow) {
    const SettingsGroup& group = editor.groups().at(g);
    auto* box = new QGroupBox(toQString(group.caption), &window);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(window.columns(1));
    // With four per row, the entry at i = 5 stands in row 1, column 1.
    for (std::size_t i = 0; i < group.count; ++i)
      grid->addWidget(window.lineEdit(group.first + i), static_cast<int>(i) / perRow,
                      static_cast<int>(i) % perRow, Qt::AlignLeft);
    grid->setColumnStretch(perRow, 1);
    return box;
  };

  auto* body = new QGridLayout;
  body->setHorizontalSpacing(window.columns(2));
  // The first numbers are the editor's group indexes. Group 2, the logo, is left out here and gets
  // its own row across both columns further down.
  body->addWidget(groupBox(0, 1), 0, 0);
  body->addWidget(groupBox(1, 1), 0, 1);
  body->addWidget(groupBox(3, 1), 1, 0);
  body->addWidget(groupBox(4, 1), 1, 1);
  body->addWidget(groupBox(5, 1), 2, 0);
  body->addWidget(groupBox(6, 4), 2, 1);

  const SettingsGroup& logoGroup = editor.groups().at(2);
  auto* logoBox = new QGroupBox(toQString(logoGroup.caption), &window);
  auto* logoRow = new QHBoxLayout(logoBox);
  QLineEdit* logoEdit = window.lineEdit(editor.logoInput(), 56);
  auto* logoButton = new QPushButton(QStringLiteral("Firmenlogo"), &window);
  logoButton->setObjectName(QStringLiteral("pickLogo"));
  logoButton->setAutoDefault(false);
  logoRow->addWidget(logoEdit);
  logoRow->addWidget(logoButton);
  logoRow->addStretch(1);
  body->addWidget(logoBox, 3, 0, 1, 2);

  auto* countryField = new QCheckBox(QStringLiteral("&Land - Eingabefeld"), &window);
  countryField->setObjectName(QStringLiteral("countryfield"));
  body->addWidget(countryField, 4, 0, 1, 2, Qt::AlignLeft);

  QObject::connect(logoButton, &QPushButton::clicked, &window, [&] {
    // What was typed goes to the editor first: the start directory then follows a path just typed,
    // and showInputs() below does not put older texts over newer ones. Quiet, so that an
    // unstorable character in another input does not hold up the file dialog.
    window.readInputs(true);
    const QString startDirectory = logoStartDirectory(application, editor.inputs()[editor.logoInput()].text);
    // A hook, when set, replaces the Qt dialog; either way an empty string means nothing was
    // chosen.
    const QString chosen = hooks.pickLogoFile ? hooks.pickLogoFile(&window, startDirectory)
                                              : pickLogoWithQt(&window, startDirectory);
    if (chosen.isEmpty()) return;
    const auto path = toCp1252(chosen);
    if (!path) {
      desktop.showNotice(unstorableLogoPathMessage(), MessageIcon::Exclamation, " &OK ");
      return;
    }
    // A path that is too long is refused, not cut, since a shortened path would name another file.
    if (!editor.setLogoFile(*path)) {
      desktop.showNotice(logoPathTooLongMessage(editor.inputs()[editor.logoInput()].width),
                         MessageIcon::Exclamation, " &OK ");
      return;
    }
    // So far the path is in the editor and on screen alone; it is stored when the dialog is taken
    // over.
    window.showInputs();
  });

  window.showExtras = [&] { countryField->setChecked(editor.countryField()); };
  window.readExtras = [&] { editor.setCountryField(countryField->isChecked()); };
  window.showExtras();
  window.finish(body);
  // The logo is reloaded only after taking over, since a cancelled dialog leaves the stored
  // captions as they were. The parent may be null or belong to another kind of window; then
  // nothing is reloaded.
  const bool takenOver = window.run();

  // The main window shows the logo the captions now name (none when it cannot be read).
  if (takenOver && parent)
    if (auto* mainWindow = qobject_cast<MainWindow*>(parent->window()))
      mainWindow->setLogo(loadCompanyLogo(application.companyLogo()));
}

} // namespace bilvano
