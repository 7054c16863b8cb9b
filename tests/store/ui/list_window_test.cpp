// The list window driven as the user drives it: keys, mouse clicks and the menu, on a
// small program directory, and on a list of a million lines.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "base/failure.h"
#include "config/settings.h"
#include "core/ui/bilvano_app.h"
#include "platform/qt/qt_text.h"
#include "store/list_lines.h"
#include "store/record_store.h"
#include "store/ui/list_text_area.h"
#include "store/ui/list_window.h"
#include "support/modal_driver.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::screenshotPath;

using testing::ModalDriver;
using testing::TempDir;

constexpr int kCustomers = 25;
// What the tests compare with when nothing was picked (-1 can be listed).
constexpr std::int64_t kNoPick = -999;

// The literals are UTF-8, and customer() passes them through cp1252() before they go into a
// record. Every table has five entries, which the "% 5" indexes count on.
const char* const kSurnames[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber"};
const char* const kFirstNames[] = {"Anna", "Bernd", "Clara", "Dieter", "Erika"};
const char* const kTowns[] = {"München", "Köln", "Düsseldorf", "Nürnberg", "Görlitz"};

// Builds the same record for the same n, so a test can call it again to work out the line it
// expects. For n = 7 that gives number 1007, no company, Schneider (7 % 5 = 2), Bernd (7 / 5 = 1),
// Hauptstraße 8, 17892 and Köln (21 % 5 = 1).
Record customer(int n) {
  Record record(layout::customer);
  record.fillWithBlanks();
  record.setText("NUMMER", std::to_string(1000 + n));
  record.setText("FIRMA", n % 3 == 0 ? cp1252("Bäckerei ") + std::to_string(n) + " GmbH" : "");
  record.setText("NAME", cp1252(kSurnames[n % 5]));
  // The first name changes after every five records while the surname changes with each one, so
  // none of the 25 customers shares its full name with another.
  record.setText("VORNAME", cp1252(kFirstNames[(n / 5) % 5]));
  record.setText("STRASSE", cp1252("Hauptstraße ") + std::to_string(n + 1));
  // The last customer, n = 24, gets 10115 + 26664 = 36779, so the code keeps five digits over the
  // whole range.
  record.setText("PLZ", std::to_string(10115 + 1111 * n));
  record.setText("ORT", cp1252(kTowns[(n * 3) % 5]));
  return record;
}

// Only article 0 is the "Schraube M6 verzinkt"; the list tests look for that text to see that
// record 0 stands on the first line.
Record article(int n) {
  Record record(layout::article);
  record.fillWithBlanks();
  record.setText("NUMMER", "A-" + std::to_string(100 + n));
  record.setText("BEZEICHNUNG1", cp1252(n == 0 ? "Schraube M6 verzinkt" : "Dübel 8 mm"));
  return record;
}

// The stock record holds no article description, and its number (L-100) differs from that of the
// article with the same index (A-100). For n = 0 the stock of 1250 is above the minimum of 200,
// for the others 40 is below it.
Record stock(int n) {
  Record record(layout::stock);
  record.fillWithBlanks();
  record.setInteger("LIEFERANT", -1);
  record.setText("NUMMER", "L-" + std::to_string(100 + n));
  record.setNumber("BESTAND", n == 0 ? 1250 : 40);
  record.setNumber("MINDESTBESTAND", 200);
  record.setText("ORT1", cp1252(n == 0 ? "Halle 2, Regal 14" : "Lager Süd"));
  return record;
}

// Looks the widget up by its object name and then casts it. qFatal ends the run when it is not
// there, so the reference is valid for callers without a check.
ListTextArea& textArea(QWidget& window) {
  auto* area = dynamic_cast<ListTextArea*>(window.findChild<QWidget*>(QStringLiteral("listText")));
  if (!area) qFatal("no list text");
  return *area;
}

// The tests ask for "horizontal" and "vertical". As in textArea(), a missing bar ends the run
// instead of giving a null pointer back.
QScrollBar& scrollBar(QWidget& window, const char* name) {
  auto* bar = window.findChild<QScrollBar*>(QString::fromLatin1(name));
  if (!bar) qFatal("no scroll bar %s", name);
  return *bar;
}

// The menu entry with this caption.
QAction* entry(QWidget& window, const QString& caption) {
  // Titles of pull-downs are actions too; they carry a menu and are passed over. The caption has
  // to match in full, with its ampersand.
  for (QAction* action : window.findChild<QMenuBar*>()->findChildren<QAction*>())
    if (action->text() == caption && !action->menu()) return action;
  qWarning("no menu entry %s", qPrintable(caption));
  return nullptr;
}

// Keys go where the user's keys go: to the widget with the focus.
void press(Qt::Key key) {
  // There is a focus widget only while a window of the program is active, which is why open()
  // waits for that before it lets a test press keys.
  QWidget* focus = QApplication::focusWidget();
  if (!focus) qFatal("nothing has the focus");
  QTest::keyClick(focus, key);
}

// Rows count from the top of the text area: 0 is the header, 1 the rule, and 2 the first list line
// in view. Each is one line spacing high, so with a spacing of 16 the middle of row 4 lies at y =
// 4 * 16 + 8 = 72.
QPoint middleOfRow(ListTextArea& area, int row) {
  const int height = QFontMetrics(area.font()).lineSpacing();
  return {area.width() / 2, row * height + height / 2};
}

} // namespace

// Every test writes the list file, calls open() with the user's actions and compares afterwards.
// The actions run while the window is modal and store what they see in locals. The comparisons
// stay outside, because a failing QCOMPARE merely returns from the function it stands in: inside
// the lambda it would skip the key that closes the window.
class ListWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  // The store is given this desktop by reference. It is declared after it and is therefore
  // destroyed before it.
  std::unique_ptr<testing::ScriptedDesktop> desktop_;
  std::unique_ptr<RecordStore> store_;
  // Handed to the window, which writes the chosen display mode into it while it is open; the
  // display mode test reads the byte back at once.
  Settings settings_;
  // Filled by the help hook, which does nothing but note the topic, so no help window comes up
  // during a test.
  std::vector<std::string> helpTopics_;

  // Holds one record number per line, each ended by "\r\n". With an empty file the window lists
  // the records of the data file in their order instead.
  std::filesystem::path listFile() const { return *dir_ / "KundenList.TMP"; }

  // Opens the list window; `act` runs on it once it is shown, as the user.
  std::optional<std::int64_t> open(ListKind kind, const std::function<void(QWidget&)>& act) {
    // openListWindow() returns only when the window has closed, so the driver has to be in place
    // before the call. `act` must end by closing the window, with a pick or without; the result is
    // empty when nothing was picked.
    ListWindowHooks hooks;
    hooks.showHelp = [this](const std::string& topic) { helpTopics_.push_back(topic); };
    // Tells a window that never appeared from one that closed without a pick, since both would
    // give an empty result.
    bool acted = false;
    ModalDriver driver([&](QWidget& window) {
      acted = true;
      // Until the window is active there is no focus widget, and press() would end the run.
      if (!QTest::qWaitForWindowActive(&window)) qWarning("the list window is not active");
      act(window);
    });
    const auto picked = openListWindow(*store_, settings_, kind, listFile(), hooks, nullptr);
    if (!acted) qWarning("the list window never showed");
    return picked;
  }

private slots:
  void initTestCase() {
    // QTEST_MAIN has already made the application object. The look is applied to it once, before
    // the first window opens.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(application);
    applyDesktopLook(*application);
  }

  // Runs before each test and each data row, so that changed settings, truncated files and noted
  // help topics do not carry over to the next.
  void init() {
    dir_ = std::make_unique<TempDir>();
    desktop_ = std::make_unique<testing::ScriptedDesktop>();
    store_ = std::make_unique<RecordStore>(dir_->text(), *desktop_);
    RecordFile& customers = store_->open(RecordFileId::Customers);
    // Customer n is written at index n, so the record number a pick returns can be fed straight
    // back to customer().
    for (int n = 0; n < kCustomers; ++n) customers.write(n, customer(n).bytes());
    settings_ = Settings();
    helpTopics_.clear();
  }
  void cleanup() {
    // The store goes before the directory it works in is removed; on Windows a file that is still
    // open could not be deleted.
    store_.reset();
    dir_.reset();
  }

  void keysMoveTheHighlightWithinTheList() {
    testing::writeFile(listFile(), "");
    // Each row gives a key and the line, counted from 1, that is highlighted after it; a row
    // builds on the one before. A page is ten lines and the ends hold: Page Down from 22 would
    // reach 32 and stops at 25, and Page Up from 25 goes to 15.
    const struct {
      Qt::Key key;
      int line;
    } steps[] = {
        {Qt::Key_Up, 1},        {Qt::Key_Down, 2},      {Qt::Key_PageDown, 12}, {Qt::Key_PageDown, 22},
        {Qt::Key_PageDown, 25}, {Qt::Key_Down, 25},     {Qt::Key_PageUp, 15},   {Qt::Key_Home, 1},
        {Qt::Key_PageUp, 1},    {Qt::Key_End, 25},      {Qt::Key_Up, 24},
    };
    QStringList titles;
    const auto picked = open(ListKind::Customers, [&](QWidget& window) {
      titles << window.windowTitle();
      for (const auto& step : steps) {
        press(step.key);
        titles << window.windowTitle();
      }
      press(Qt::Key_Return);
    });
    QStringList expected{QStringLiteral("Kundenliste [1 Kunde]")};
    for (const auto& step : steps) expected << QStringLiteral("Kundenliste [%1 Kunde]").arg(step.line);
    QCOMPARE(titles, expected);
    QCOMPARE(picked.value_or(kNoPick), std::int64_t{23}); // line n of an empty list is record n - 1
  }

  void enterPicksTheRecordTheLineNames_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("downs");
    QTest::addColumn<qint64>("record");
    // One Down from the first line reaches the second, which names record 3: the pick is the
    // number written there, not the position of the line.
    QTest::newRow("written list") << QStringLiteral("7\r\n3\r\n19\r\n") << 1 << qint64(3);
    // The middle line holds no number and takes up no place in the window, so one Down goes from 7
    // straight to 19.
    QTest::newRow("garbage lines are skipped") << QStringLiteral("7\r\nzwölf\r\n19\r\n") << 1 << qint64(19);
    QTest::newRow("empty list") << QString() << 4 << qint64(4);
  }
  void enterPicksTheRecordTheLineNames() {
    QFETCH(QString, list);
    QFETCH(int, downs);
    QFETCH(qint64, record);
    testing::writeFile(listFile(), list.toStdString());
    const auto picked = open(ListKind::Customers, [&](QWidget&) {
      for (int i = 0; i < downs; ++i) press(Qt::Key_Down);
      // This is the Enter of the number pad, which Qt reports apart from the Return key the other
      // tests press. Both have to pick.
      press(Qt::Key_Enter);
    });
    // The conversion gives both sides the same type, as QCOMPARE requires; qint64 and std::int64_t
    // can be different types of the same size.
    QCOMPARE(picked.value_or(kNoPick), std::int64_t{record});
  }

  void escapeClosesWithoutAPick() {
    // The list has a line that could be picked, so an empty result comes from the way the window
    // was closed.
    testing::writeFile(listFile(), "3\r\n");
    QVERIFY(!open(ListKind::Customers, [](QWidget&) { press(Qt::Key_Escape); }));
    QVERIFY(!open(ListKind::Customers, [](QWidget& window) { window.close(); })); // the close box
  }

  void anEmptyListShowsNothingAndPicksNothing() {
    // The files are closed before one of them is cut to zero length from outside, so the store
    // does not go on with a customer file it opened earlier. The window then opens it anew and
    // finds no records.
    store_->closeAll();
    std::filesystem::resize_file(store_->pathOf(RecordFileId::Customers), 0);
    testing::writeFile(listFile(), "");
    QString title;
    // Starts with a text the window never shows, so the empty string compared at the end must have
    // come from the text area.
    QString firstLine = QStringLiteral("not drawn");
    bool stillOpen = false;
    const auto picked = open(ListKind::Customers, [&](QWidget& window) {
      press(Qt::Key_Down);
      press(Qt::Key_End);
      press(Qt::Key_Return); // nothing to pick: the window stays
      title = window.windowTitle();
      // Row 2 is where the first list line would stand, below the header and the rule.
      firstLine = textArea(window).shownText(2);
      window.grab(); // draws the empty list
      stillOpen = window.isVisible();
      press(Qt::Key_Escape);
    });
    QVERIFY(!picked);
    QVERIFY(stillOpen);
    QCOMPARE(title, QStringLiteral("Kundenliste [0 Kunde]"));
    QCOMPARE(firstLine, QString());
  }

  void theMouseHighlightsAndPicks() {
    testing::writeFile(listFile(), "");
    QString titleAfterClick;
    QRgb highlighted = 0;
    QRgb plain = 0;
    QColor highlight;
    QColor base;
    const auto picked = open(ListKind::Customers, [&](QWidget& window) {
      ListTextArea& area = textArea(window);
      QTest::mouseClick(&area, Qt::LeftButton, {}, middleOfRow(area, 2 + 2)); // line 3
      titleAfterClick = window.windowTitle();
      // The picture is taken before the later clicks move the highlight. The two pixels lie near
      // the right edge at half height: row 4 is the highlighted line, row 5 the plain one below
      // it.
      const QImage image = area.grab().toImage();
      highlighted = image.pixel(area.width() - 2, middleOfRow(area, 4).y());
      plain = image.pixel(area.width() - 2, middleOfRow(area, 5).y());
      // The expected colours are read from the widget's own palette, so the test does not depend
      // on one colour scheme.
      highlight = area.palette().color(QPalette::Highlight);
      base = area.palette().color(QPalette::Base);
      QTest::mouseClick(&area, Qt::LeftButton, {}, middleOfRow(area, 0)); // the header: nothing
      QTest::mouseDClick(&area, Qt::LeftButton, {}, middleOfRow(area, 2 + 6)); // line 7
    });
    QCOMPARE(titleAfterClick, QStringLiteral("Kundenliste [3 Kunde]"));
    QCOMPARE(QColor(highlighted), highlight);
    QCOMPARE(QColor(plain), base);
    QCOMPARE(picked.value_or(kNoPick), std::int64_t{6});
  }

  void displayModeIsSettingsByte8AndChangesTheLines() {
    testing::writeFile(listFile(), "");
    // The window opens with the last of the three modes already set, so its entry must be checked
    // before anything has been chosen.
    settings_.bytes[settingsbyte::ListDisplayMode] = 2;
    // The order matters: the entries are chosen from top to bottom, and the setting has to read 0,
    // 1 and 2 after them.
    const struct {
      const char* entry;
      ListMode mode;
      const char* screenshot;
    } modes[] = {
        {"&feste Länge", ListMode::Fixed, "list_window_fixed.png"},
        {"&komprimiert", ListMode::Compressed, "list_window_compressed.png"},
        {"&echte Länge", ListMode::TrueLength, "list_window_true_length.png"},
    };
    // Which mode entries are checked, at the start and after each choice.
    auto checkedEntries = [&](QWidget& window) {
      // Gathers all checked entries instead of the first one found, so two check marks at a time
      // would show up as a list of two.
      QStringList checked;
      for (const auto& mode : modes)
        if (entry(window, QString::fromUtf8(mode.entry))->isChecked()) checked << QString::fromUtf8(mode.entry);
      return checked;
    };
    QList<QStringList> checked;
    std::vector<int> storedBytes;
    QStringList headers;
    QStringList firstLines;
    open(ListKind::Customers, [&](QWidget& window) {
      checked << checkedEntries(window);
      press(Qt::Key_Down);
      for (const auto& mode : modes) {
        entry(window, QString::fromUtf8(mode.entry))->trigger();
        checked << checkedEntries(window);
        // Read while the window is still open: the choice has to reach the settings at once and
        // not only on closing.
        storedBytes.push_back(settings_.bytes[settingsbyte::ListDisplayMode]);
        headers << textArea(window).shownText(0);
        firstLines << textArea(window).shownText(2);
        window.grab().save(screenshotPath(QString::fromLatin1(mode.screenshot)));
      }
      press(Qt::Key_Escape);
    });
    QCOMPARE(checked, (QList<QStringList>{{QStringLiteral("&echte Länge")},
                                          {QStringLiteral("&feste Länge")},
                                          {QStringLiteral("&komprimiert")},
                                          {QStringLiteral("&echte Länge")}}));
    QCOMPARE(storedBytes, (std::vector<int>{0, 1, 2}));
    // The expected header and line come from the same functions that format lists elsewhere,
    // called with the mode the entry stands for.
    for (std::size_t i = 0; i < std::size(modes); ++i) {
      QCOMPARE(headers[int(i)], toQString(listHeader(ListKind::Customers, modes[i].mode)));
      QCOMPARE(firstLines[int(i)], toQString(customerLine(customer(0), modes[i].mode)));
    }
  }

  void theHorizontalBarShiftsTheText() {
    testing::writeFile(listFile(), "");
    QString header;
    QString rule;
    open(ListKind::Customers, [&](QWidget& window) {
      scrollBar(window, "horizontal").setValue(300); // from character 78 on
      header = textArea(window).shownText(0);
      rule = textArea(window).shownText(1);
      press(Qt::Key_Escape);
    });
    // The settings are fresh, so the lines are in the Fixed mode. The rule is 111 characters long,
    // of which 111 - 78 = 33 remain in view.
    QCOMPARE(header, toQString(listHeader(ListKind::Customers, ListMode::Fixed)).mid(78));
    QCOMPARE(rule, QString(111 - 78, QLatin1Char('-')));
  }

  void menuOffersHelpAndGreysPrinting() {
    testing::writeFile(listFile(), "");
    // Both flags start with the opposite of what is expected, so the test fails if the window
    // never gets to set them.
    bool printEnabled = true;
    bool outputEnabled = false;
    open(ListKind::Customers, [&](QWidget& window) {
      printEnabled = entry(window, QStringLiteral("&Drucken..."))->isEnabled();
      auto* menuBar = window.findChild<QMenuBar*>();
      for (QAction* title : menuBar->actions()) {
        if (title->text() == QStringLiteral("Aus&gabe")) outputEnabled = title->isEnabled();
        // How the pull-downs look: the modes with their check mark, printing greyed.
        title->menu()->popup(window.mapToGlobal(menuBar->actionGeometry(title).bottomLeft()));
        // Makes a file name out of the caption: "Aus&gabe" becomes "ausgabe".
        const QString name = title->text().remove(QLatin1Char('&')).toLower();
        title->menu()->grab().save(screenshotPath(QStringLiteral("list_window_menu_%1.png").arg(name)));
        title->menu()->hide();
      }
      entry(window, QStringLiteral("&Hilfe"))->trigger();
      press(Qt::Key_Escape);
    });
    // Only the entry is greyed; the title of its pull-down stays enabled, so the user can still
    // open it.
    QVERIFY(!printEnabled);
    QVERIFY(outputEnabled);
    QCOMPARE(helpTopics_, std::vector<std::string>{"Kundenliste"});
  }

  void articleAndStockListsTitleAndHelp() {
    // Both files get records 0 and 1, because a line in either list needs the article and the
    // stock record of the same index.
    RecordFile& articles = store_->open(RecordFileId::Articles);
    RecordFile& stocks = store_->open(RecordFileId::Stock);
    for (int n = 0; n < 2; ++n) {
      articles.write(n, article(n).bytes());
      stocks.write(n, stock(n).bytes());
    }
    // The two lists share a window title but ask for different help topics.
    const struct {
      ListKind kind;
      const char* title;
      const char* topic;
      const char* screenshot;
    } kinds[] = {
        {ListKind::Articles, "Artikelliste [2 Artikel]", "Artikelliste", "list_window_articles.png"},
        {ListKind::Stock, "Artikelliste [2 Artikel]", "Lagerliste", "list_window_stock.png"},
    };
    for (const auto& kind : kinds) {
      // The topics are compared as a whole list of one, so the topic of the kind before has to go.
      helpTopics_.clear();
      testing::writeFile(listFile(), "");
      QString title;
      QString firstLine;
      const auto picked = open(kind.kind, [&](QWidget& window) {
        press(Qt::Key_End);
        title = window.windowTitle();
        firstLine = textArea(window).shownText(2);
        entry(window, QStringLiteral("&Hilfe"))->trigger();
        window.grab().save(screenshotPath(QString::fromLatin1(kind.screenshot)));
        press(Qt::Key_Return);
      });
      QCOMPARE(title, QString::fromLatin1(kind.title));
      // This must hold for the stock list as well, although the stock record has no such text: its
      // line takes the description from the article with the same index.
      QVERIFY2(firstLine.contains(QStringLiteral("Schraube M6 verzinkt")), qPrintable(firstLine));
      QCOMPARE(helpTopics_, std::vector<std::string>{kind.topic});
      // End leads to the second of two lines, which is record 1.
      QCOMPARE(picked.value_or(kNoPick), std::int64_t{1});
    }
  }

  void aRecordThatCannotBeReadEndsTheWindowWithTheFailure() {
    RecordFile& articles = store_->open(RecordFileId::Articles);
    // One article is enough to give the window a line to draw; without a line the stock file would
    // not be asked for.
    articles.write(0, article(0).bytes());
    // The stock file is first opened while the lines are drawn; here it cannot be.
    std::filesystem::create_directory(*dir_ / "Lager.ARD");
    testing::writeFile(listFile(), "");
    bool failed = false;
    // The failure arises while the window is being painted and must come out of open(), naming the
    // file that could not be opened.
    try {
      open(ListKind::Articles, [](QWidget& window) {
        window.grab(); // draws the lines
        press(Qt::Key_Escape);
      });
    } catch (const Failure& failure) {
      failed = true;
      QVERIFY2(failure.description().find("Lager.ARD") != std::string::npos, failure.description().c_str());
    }
    QVERIFY(failed);
  }

  void coversTheScreenFrom40x40ToTheBottomRight() {
    testing::writeFile(listFile(), "");
    QRect frame;
    open(ListKind::Customers, [&](QWidget& window) {
      // The frame geometry includes the title bar and borders, so it is the outer edge that starts
      // at (40, 40).
      frame = window.frameGeometry();
      press(Qt::Key_Escape);
    });
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(frame.topLeft(), QPoint(40, 40));
    // QRect::bottomRight() gives the last pixel inside the rectangle. Both sides use it, so no
    // correction by one is needed.
    QCOMPARE(frame.bottomRight(), available.bottomRight());
  }

  void aMillionLinesOpenAndScrollToTheEnd() {
    std::string list;
    // Enough for the whole text: a line takes three or four bytes with its line end, which makes
    // 3.6 million bytes in all.
    list.reserve(4'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
      list += std::to_string(i % kCustomers);
      list += "\r\n";
    }
    testing::writeFile(listFile(), list);
    QString title;
    int thumb = -1;
    QString lastShown;
    const auto picked = open(ListKind::Customers, [&](QWidget& window) {
      press(Qt::Key_End);
      title = window.windowTitle();
      thumb = scrollBar(window, "vertical").value();
      ListTextArea& area = textArea(window);
      // rows() leaves out the two heading rows. With 40 list rows, the last one in view is row 2 +
      // 40 - 1 = 41.
      lastShown = area.shownText(2 + static_cast<int>(area.rows()) - 1);
      scrollBar(window, "vertical").setValue(500); // the thumb dragged to the middle
      press(Qt::Key_PageUp); // the keys bring the highlight back into view
      press(Qt::Key_Return);
    });
    QCOMPARE(title, QStringLiteral("Kundenliste [1000000 Kunde]"));
    // The bar does not count lines: its value at the end is 999 for a million of them.
    QCOMPARE(thumb, 999);
    QCOMPARE(lastShown, toQString(customerLine(customer(999'999 % kCustomers), ListMode::Fixed)));
    // Ten lines up from index 999999 is 999989, and 999989 % 25 = 14.
    QCOMPARE(picked.value_or(kNoPick), std::int64_t{(999'999 - 10) % kCustomers});
  }
};

} // namespace bilvano

// Provides main() with a QApplication, which the widgets need. The moc file is included below it
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(bilvano::ListWindowTest)
#include "list_window_test.moc"
