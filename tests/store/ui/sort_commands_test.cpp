// "Kunden &sortieren..." and "Artikel &sortieren..." as the main menu runs them: the
// dialog, then the sort of the real files, with the status line told each step.
#include <QApplication>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "platform/clock.h"
#include "store/record_store.h"
#include "store/ui/sort_commands.h"
#include "support/modal_driver.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ModalDriver;
using testing::TempDir;

// One record of `layout` per value, the value in `field`.
std::string recordsWith(const RecordLayout& layout, const char* field, const std::vector<std::string>& values) {
  // The records are joined without separators, just as they lie in the data file. Their numbers
  // come from the bytes gathered so far: 0 / length + 1 = 1 for the first, then 2, 3 and so on,
  // which is the order before sorting.
  std::string bytes;
  for (const std::string& value : values) {
    Record record(layout);
    record.fillWithBlanks();
    record.setText("NUMMER", std::to_string(bytes.size() / layout.length + 1));
    record.setText(field, cp1252(value));
    bytes += record.bytes();
  }
  return bytes;
}

// The way back from recordsWith(): cuts the file into pieces of the record length and reads one
// field of each as UTF-8. A remainder shorter than a record is not read, and an empty file gives
// an empty list.
std::vector<std::string> valuesIn(const std::filesystem::path& file, const RecordLayout& layout, const char* field) {
  const std::string bytes = testing::readFile(file);
  std::vector<std::string> values;
  for (std::size_t at = 0; at + layout.length <= bytes.size(); at += layout.length) {
    Record record(layout);
    record.bytes() = bytes.substr(at, layout.length);
    values.push_back(utf8FromCp1252(record.text(field)));
  }
  return values;
}

void click(QWidget& dialog, const QString& caption) {
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->text() == caption) {
      // A radio button can be wider than its indicator and caption, and a click beside them does
      // not count. The point 8 pixels from the left, at half height, meets the indicator.
      const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
      // Leaves after the first match, so the warning below is reached only when no button has the
      // caption.
      return QTest::mouseClick(button, Qt::LeftButton, {},
                               radio ? QPoint(8, button->height() / 2) : button->rect().center());
    }
  qWarning("no button %s", qPrintable(caption));
}

// In neither rising nor falling order, so a sort that did nothing would be noticed. By their first
// bytes in code page 1252 they fall as Ö (0xD6), Z (0x5A), H (0x48), B (0x42).
const std::vector<std::string> kUnsorted = {"Zange", "Hammer", "Öler", "Bohrer"};

} // namespace

// Each test writes a data file, lets a ModalDriver operate the dialog and runs the command from
// the table, just as the menu would. The command returns when dialog and sort are done, and the
// test then reads the file from disk.
class SortCommandsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  // The application takes the desktop and the clock by reference. They are declared before it so
  // that they outlive it.
  std::unique_ptr<testing::ScriptedDesktop> desktop_;
  std::unique_ptr<FixedDateClock> clock_;
  std::unique_ptr<Application> app_;
  CommandTable table_;
  std::vector<std::string> statuses_;

private slots:
  void initTestCase() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(application);
    applyDesktopLook(*application);
  }

  void init() {
    dir_ = std::make_unique<TempDir>();
    desktop_ = std::make_unique<testing::ScriptedDesktop>();
    // A fixed date, so that a run does not depend on the day it takes place.
    clock_ = std::make_unique<FixedDateClock>(CalendarDate{16, 12, 2026});
    app_ = std::make_unique<Application>(Directories{dir_->text(), dir_->text(), "", false}, *desktop_, *clock_);
    app_->start();
    // The commands are registered for one application object. A fresh table keeps none that belong
    // to the application of the test before.
    table_ = CommandTable();
    statuses_.clear();
    addSortCommands(table_, *app_, nullptr, [this](const std::string& status) { statuses_.push_back(status); });
  }
  void cleanup() {
    // The application is ended before the directory with its files is removed.
    app_.reset();
    dir_.reset();
  }

  void sortingRewritesTheFileByTheChosenKey_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keyButton");
    QTest::addColumn<QString>("downButton");
    QTest::addColumn<QString>("status");
    // The captions have to be spelled exactly as in the dialogs, ampersand included: the
    // customers' button for downwards ends in "ts", the articles' one in "tz".
    QTest::newRow("customers") << command::CustomerSort << QStringLiteral("Kunden.ARD") << QStringLiteral("NAME")
                               << QStringLiteral("Na&me") << QStringLiteral("ab&wärts")
                               << QStringLiteral("Sortierung: Aufträge werden angepaßt!");
    QTest::newRow("articles") << command::ArticleSort << QStringLiteral("Artikel.ARD")
                              << QStringLiteral("BEZEICHNUNG1") << QStringLiteral("&1. Bezeichnung")
                              << QStringLiteral("ab&wärtz")
                              << QStringLiteral("Sortierung: Postendatei wird angepaßt!");
  }
  void sortingRewritesTheFileByTheChosenKey() {
    QFETCH(int, command);
    QFETCH(QString, file);
    QFETCH(QString, field);
    QFETCH(QString, keyButton);
    QFETCH(QString, downButton);
    QFETCH(QString, status);
    // The data rows use only these two commands, so whatever is not the customer sort means the
    // article file.
    const RecordFileId id = command == command::CustomerSort ? RecordFileId::Customers : RecordFileId::Articles;
    const RecordLayout& layout = *recordFileInfo(id).layout;
    const std::string fieldName = field.toStdString();
    // The file is in place before the store opens it in the next step.
    testing::writeFile(*dir_ / file.toStdString(), recordsWith(layout, fieldName.c_str(), kUnsorted));
    app_->records().open(id); // as a command that looked at the file before

    // Set up before the command runs, since the command does not return while its dialog is open.
    ModalDriver driver([&](QWidget& dialog) {
      click(dialog, keyButton);
      click(dialog, downButton);
      click(dialog, QStringLiteral("&Sortieren"));
    });
    (*table_.find(command))();

    // Downwards by the bytes' values: "Ö" (0xD6) lies beyond every plain letter.
    QCOMPARE(valuesIn(*dir_ / file.toStdString(), layout, fieldName.c_str()),
             (std::vector<std::string>{"Öler", "Zange", "Hammer", "Bohrer"}));
    // The store had the file open before the sort. It must have let go of it, so that the next
    // command opens the file in its new order.
    QVERIFY(!app_->records().isOpen(id));
    // Looks for the message among all those reported, as the sort tells of other steps too.
    // Statuses arrive in code page 1252, hence the conversion.
    QVERIFY(std::find(statuses_.begin(), statuses_.end(), cp1252(status.toStdString())) != statuses_.end());
    // The sort must run through without showing the user anything by way of the desktop.
    QCOMPARE(desktop_->shown.size(), std::size_t{0});
  }

  void cancellingLeavesTheFileAsItWas() {
    const std::string before = recordsWith(layout::customer, "NAME", kUnsorted);
    testing::writeFile(*dir_ / "Kunden.ARD", before);
    ModalDriver driver([](QWidget& dialog) {
      // A key is chosen first, so there is a choice that "&Abbruch" has to throw away.
      click(dialog, QStringLiteral("Na&me"));
      click(dialog, QStringLiteral("&Abbruch"));
    });
    (*table_.find(command::CustomerSort))();
    QCOMPARE(testing::readFile(*dir_ / "Kunden.ARD"), before);
    // Not a single status was reported, so the sort did not even begin.
    QVERIFY(statuses_.empty());
  }
};

} // namespace bilvano

// The widgets need the QApplication that this main() creates.
QTEST_MAIN(bilvano::SortCommandsTest)
#include "sort_commands_test.moc"
