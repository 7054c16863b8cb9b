// The article form and the price calculation driven as a user drives them: typing into
// the fields, clicking the buttons, choosing menu entries.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/picture_button.h"
#include "core/ui/pictures.h"
#include "masterdata/ui/article_form_window.h"
#include "masterdata/ui/price_calculation_window.h"
#include "support/modal_driver.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"
#include "support/typing.h"

namespace bilvano {
namespace {

using testing::ModalDriver;
using testing::screenshotPath;
using testing::ScriptedDesktop;
using testing::TempDir;

// The date given to both the settings defaults and the clock, so results don't depend on the day
// the tests run.
constexpr CalendarDate kToday{16, 12, 2026};

// A program directory with the given articles (description, EK, VK) and the form over it.
struct Company {
  // The texts go into the record as they stand, without passing through an input field. An empty
  // string means the article has no such price.
  struct Article {
    const char* description;
    const char* ek;
    const char* vk;
  };

  // Declaration order matters here: the store is initialised from dir and desktop, and the window,
  // which works on the form, is destroyed before the form and the store.
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  RecordStore store{dir.text(), desktop};
  Pictures pictures;
  std::unique_ptr<ArticleForm> form;
  std::unique_ptr<ArticleFormWindow> window;
  // Help topics asked for through the showHelp hook, in the order they came, so a test can check
  // which page a button wanted.
  QStringList help;

  // Sets up the settings, then stores the articles, then opens the form, because the form starts
  // on the blank record behind the articles already in the file. The help hook keeps this object's
  // address, so a Company has to stay where it was built.
  explicit Company(std::initializer_list<Article> articles = {}, bool excludingVat = false) {
    applyDefaults(settings, dir.text(), kToday);
    // Number of the first article saved. Each saved article uses one up: with two articles given,
    // they take 4711 and 4712, and the next one gets 4713.
    settings.nextArticle = 4711;
    // An article's UMSATZSTEUERSATZ field holds the index into this table, not the percentage, so
    // "1" there means 15 %.
    settings.vatRates[1] = "15";
    // 1 means the sales prices are without VAT, 0 that they include it. This decides whether a
    // margin has to take the VAT out first and which price the calculation hands back.
    settings.bytes[settingsbyte::VatPriceMode] = excludingVat ? 1 : 0;
    for (const Article& article : articles) {
      // A separate form without a window for each article. It is gone again before the form under
      // test is built below.
      ArticleForm adding({store, settings, desktop, clock, dir.text(), {}}, ArticleFormMode::Edit);
      adding.start();
      adding.article().setText("BEZEICHNUNG1", cp1252(article.description));
      adding.article().setText("UMSATZSTEUERSATZ", "1");
      adding.article().setText("EK", article.ek);
      adding.article().setText("VK", article.vk);
      adding.save();
    }
    form = std::make_unique<ArticleForm>(ArticleFormServices{store, settings, desktop, clock, dir.text(), {}},
                                         ArticleFormMode::Edit);
    form->start();
    ArticleFormWindowHooks hooks;
    // Topics arrive in code page 1252 and are converted, so the tests can compare them with
    // ordinary QString literals.
    hooks.showHelp = [this](const std::string& topic) { help << QString::fromStdString(utf8FromCp1252(topic)); };
    window = std::make_unique<ArticleFormWindow>(*form, settings, desktop, cp1252("Artikelbearbeitung"), pictures,
                                                 hooks);
    // Shown without blocking, so that the test can drive it; the calculation it opens is
    // modal as always.
    window->setModal(false);
    window->show();
    window->activateWindow();
    // Keyboard focus exists only in the active window, so the hasFocus checks depend on this wait.
    // A timeout merely warns, and tests that don't look at the focus can still pass.
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the article form did not become active");
  }

  QLineEdit& input(const char* field) { return *window->input(field); }
  void type(const char* field, const char* text) { testing::typeInto(&input(field), QString::fromUtf8(text)); }
  // The caption is given with its & mnemonic marker. When QVERIFY2 fails it marks the test as
  // failed but returns from this helper alone, and the calling test runs on.
  void click(const char* caption) {
    QPushButton* button = window->button(QString::fromUtf8(caption));
    QVERIFY2(button, caption);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Reads record n, counted from 0, from the record file itself, so a test sees what was written
  // and not what the form still holds in memory.
  Record stored(RecordFileId id, std::int64_t n) {
    Record record(*recordFileInfo(id).layout);
    store.open(id).read(n, record.bytes());
    return record;
  }
};

} // namespace

// Each test builds its own Company with its own directory, so no records, settings or scripted
// answers pass from one test to the next.
class ArticleFormWindowTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this once before the first test, so the look is set before any window is created.
  void initTestCase() { applyDesktopLook(*qApp); }

  void typedFieldsAreSavedWithTheirStockRecord() {
    Company company;
    // The title counts records from 0 and here names the blank record being entered. With an empty
    // file that is record 0.
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Artikelbearbeitung [0. Datensatz]"));
    QCOMPARE(company.input("NUMMER").text(), QStringLiteral("4711"));
    QCOMPARE(company.input("UMSATZSTEUERSATZ").text(), QStringLiteral("0"));
    QCOMPARE(company.input("RABATTF").text(), QStringLiteral("J"));
    company.type("BEZEICHNUNG1", "Bürostuhl „Komfort“");
    // Typing again replaces the earlier text instead of adding to it; the saved description below
    // has to be this one alone.
    company.type("BEZEICHNUNG1", "Bürostuhl Komfort");
    company.type("UMSATZSTEUERSATZ", "1");
    company.click("Stü&ck");
    QCOMPARE(company.input("EINHEIT").text(), QStringLiteral("Stück"));
    company.type("LAGERARTIKEL", "x");
    QTest::keyClick(&company.input("LAGERARTIKEL"), Qt::Key_Return); // beeps, shows "J"
    QCOMPARE(company.input("LAGERARTIKEL").text(), QStringLiteral("J"));
    QCOMPARE(company.desktop.beeps, 1);
    company.type("PROVISIONSF", "n");
    company.type("EK", "80");
    // A decimal comma is accepted. After Enter the field shows a point and two decimals, so
    // "149,50" becomes "149.50".
    company.type("VK", "149,50");
    QTest::keyClick(&company.input("VK"), Qt::Key_Return);
    QCOMPARE(company.input("EK").text(), QStringLiteral("80.00"));
    QCOMPARE(company.input("VK").text(), QStringLiteral("149.50"));
    // Prices include 15 % VAT: (149.50 / 1.15 / 80 - 1) x 100.
    QCOMPARE(company.window->margin(1)->text(), QStringLiteral("Gewinn  62.50 %"));
    QCOMPARE(company.window->margin(2)->text(), QString()); // no price, no margin
    company.type("BEMERKUNG", "Lieferung montiert");
    company.window->grab().save(screenshotPath(QStringLiteral("article-form.png")));

    // Saves the record and goes on to a new blank one. The saved article is therefore read back
    // from the file as record 0.
    company.click("Ü&bernehmen");
    const Record saved = company.stored(RecordFileId::Articles, 0);
    QCOMPARE(saved.text("BEZEICHNUNG1"), cp1252("Bürostuhl Komfort"));
    QCOMPARE(saved.text("EINHEIT"), cp1252("Stück"));
    // The file holds the number as entered, not the padded form the field shows: "80" is stored
    // although the field read "80.00". Only the decimal comma is turned into a point.
    QCOMPARE(saved.text("EK"), std::string("80"));
    QCOMPARE(saved.text("VK"), std::string("149.50"));
    QCOMPARE(saved.integer("ARTIKELFLAGS"), 4);
    // Saving the article has also created its record in the stock file.
    QCOMPARE(company.store.open(RecordFileId::Stock).count(), 1);
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Artikelbearbeitung [1. Datensatz]"));
    // The saved article used up 4711, so the new blank record is offered the next number.
    QCOMPARE(company.input("NUMMER").text(), QStringLiteral("4712"));
  }

  void aNewPurchasePriceMayCarryTheSalesPricesAlong() {
    Company company({{"Tisch", "10", "15"}});
    // The form opens on the blank record behind Tisch, so it has to be moved to the stored article
    // first.
    company.click("|<<");
    // The answer has to be in place before the key press, because the question is asked while
    // Enter is being handled. Here 1 agrees to the price change.
    company.desktop.answers = {1};
    company.type("EK", "12");
    QTest::keyClick(&company.input("EK"), Qt::Key_Return);
    QCOMPARE(company.desktop.shown.back().text, messageText(55));
    // The sales price keeps its ratio to the purchase price: 15 x 12 / 10 = 18.00.
    QCOMPARE(company.input("VK").text(), QStringLiteral("18.00"));
    // Moving to another record saves the one shown, so the adjusted price reaches the file without
    // the main button.
    company.click(">");
    QCOMPARE(company.stored(RecordFileId::Articles, 0).text("VK"), std::string("18.00"));
  }

  void wrongInputIsRefusedAndKeptForCorrection() {
    Company company;
    company.type("BEZEICHNUNG1", "Regal");
    company.type("VK", "abc");
    // The save stops at the bad price: one message quoting the text, no record written, and the
    // cursor back in the field with the input intact.
    company.click("Ü&bernehmen");
    QCOMPARE(company.desktop.shown.size(), std::size_t(1));
    QVERIFY(company.desktop.shownUtf8()[0].find("\"abc\"") != std::string::npos);
    QCOMPARE(company.form->count(), 0); // nothing written
    QCOMPARE(company.input("VK").text(), QStringLiteral("abc"));
    QVERIFY(company.input("VK").hasFocus());
    // With a comma present, the point is read as a thousands separator: "1.234,50" gives 1234.50.
    company.type("VK", "1.234,50");
    QTest::keyClick(&company.input("VK"), Qt::Key_Return);
    QCOMPARE(company.input("VK").text(), QStringLiteral("1234.50"));
    // There is no VAT rate 7. The form reports it on leaving the field but leaves the 7 standing,
    // so the user can see what was wrong.
    company.type("UMSATZSTEUERSATZ", "7");
    QTest::keyClick(&company.input("UMSATZSTEUERSATZ"), Qt::Key_Return);
    QCOMPARE(company.desktop.shown.back().text, messageText(56));
    QCOMPARE(company.input("UMSATZSTEUERSATZ").text(), QStringLiteral("7")); // kept, marked
    company.type("UMSATZSTEUERSATZ", "2");
    // Nothing was written by the refused attempt, so this save creates record 0.
    company.click("Ü&bernehmen");
    QCOMPARE(company.stored(RecordFileId::Articles, 0).text("VK"), std::string("1234.50"));
    QCOMPARE(company.stored(RecordFileId::Articles, 0).text("UMSATZSTEUERSATZ"), std::string("2"));
  }

  void theCalculationComputesALevelAndHandsItsPriceToTheForm() {
    Company company({{"Stuhl", "10", ""}}, true); // prices exclude VAT
    company.click("|<<");
    // The driver must exist before the button is clicked: the click does not return until the
    // modal window is closed, so the checks have to run from inside it.
    ModalDriver driver([&](QWidget& modal) {
      auto& grid = dynamic_cast<PriceCalculationWindow&>(modal);
      const auto closeWhenLeft = qScopeGuard([&grid] { grid.reject(); }); // a failed check must not hang
      QCOMPARE(grid.windowTitle(), QStringLiteral("Kalkulationsformular"));
      // Cell 0 is the purchase price and can't be edited. Cells 1 to 3 and 4 to 6 each form a
      // price level: markup in percent, price without VAT, price with VAT.
      QCOMPARE(grid.cell(0)->text(), QStringLiteral("10"));
      QVERIFY(grid.cell(0)->isReadOnly());
      testing::typeInto(grid.cell(1), QStringLiteral("50"));
      QTest::keyClick(grid.cell(1), Qt::Key_Return);
      // Working forwards from the markup: 10 + 50 % = 15.00, and with 15 % VAT 15.00 x 1.15 =
      // 17.25.
      QCOMPARE(grid.cell(2)->text(), QStringLiteral("15.00"));
      QCOMPARE(grid.cell(3)->text(), QStringLiteral("17.25"));
      // Working backwards from the price with VAT: 23.00 / 1.15 = 20.00, which is twice the
      // purchase price of 10 and so a markup of 100 %.
      testing::typeInto(grid.cell(6), QStringLiteral("23,00"));
      QTest::keyClick(grid.cell(6), Qt::Key_Return);
      QCOMPARE(grid.cell(6)->text(), QStringLiteral("23.00"));
      QCOMPARE(grid.cell(5)->text(), QStringLiteral("20.00"));
      QCOMPARE(grid.cell(4)->text(), QStringLiteral("100"));
      grid.grab().save(screenshotPath(QStringLiteral("price-calculation.png")));
      QTest::mouseClick(grid.button(QStringLiteral("Hilfe")), Qt::LeftButton);
      QTest::mouseClick(grid.button(QStringLiteral(" Ü&bernehmen ")), Qt::LeftButton);
    });
    company.click("&Kalkulation");
    QVERIFY(driver.seen().seen);
    QCOMPARE(company.help, QStringList{QStringLiteral("Kalkulationsformular")});
    // Prices are kept without VAT in this company, so the form receives 15.00 and 20.00 from the
    // levels, not 17.25 and 23.00.
    QCOMPARE(company.input("VK").text(), QStringLiteral("15.00"));
    QCOMPARE(company.input("VK2").text(), QStringLiteral("20.00"));
    // With prices excluding VAT nothing is divided out: (15 / 10 - 1) x 100 = 50.
    QCOMPARE(company.window->margin(1)->text(), QStringLiteral("Gewinn  50.00 %"));
    company.click(">"); // saves the shown article
    QCOMPARE(company.stored(RecordFileId::Articles, 0).text("VK"), std::string("15.00"));
  }

  void theCalculationWantsAPurchasePriceAndCancelChangesNothing() {
    Company company({{"Lampe", "", "20"}, {"Tisch", "10", "15"}});
    company.click("|<<");
    // Lampe has no purchase price to calculate from, so message 35 appears and no window opens.
    // That is why no driver is set up for this click.
    company.click("&Kalkulation");
    QCOMPARE(company.desktop.shown.back().text, messageText(35));

    company.click(">");
    ModalDriver driver([&](QWidget& modal) {
      auto& grid = dynamic_cast<PriceCalculationWindow&>(modal);
      const auto closeWhenLeft = qScopeGuard([&grid] { grid.reject(); });
      testing::typeInto(grid.cell(1), QStringLiteral("80"));
      QTest::keyClick(grid.cell(1), Qt::Key_Return);
      // 10 + 80 % = 18.00 is worked out in the window, so there is a changed price that Escape has
      // to discard.
      QCOMPARE(grid.cell(2)->text(), QStringLiteral("18.00"));
      QTest::keyClick(&grid, Qt::Key_Escape);
    });
    company.click("&Kalkulation");
    // Without this check the test would also pass if the window had not opened at all, since the
    // price is expected to be unchanged.
    QVERIFY(driver.seen().seen);
    QCOMPARE(company.input("VK").text(), QStringLiteral("15.00"));
  }

  void commandsNotBuiltYetAreGreyedAndTheMenuRunsTheCommands() {
    Company company({{"Ordner", "1", "2"}, {"Locher", "3", "5"}});
    // Picture buttons have no caption to look for and are found by object name.
    QVERIFY(!company.window->findChild<PictureButton*>(QStringLiteral("Stat"))->isEnabled());
    QVERIFY(!company.window->findChild<PictureButton*>(QStringLiteral("Form"))->isEnabled());
    QVERIFY(!company.window->button(QStringLiteral("Stücklist&e"))->isEnabled());
    QVERIFY(company.window->findChild<PictureButton*>(QStringLiteral("Such"))->isEnabled());
    company.window->menu().action(articleform::First)->trigger();
    QCOMPARE(company.input("BEZEICHNUNG1").text(), QStringLiteral("Ordner"));
    company.window->menu().action(articleform::Next)->trigger();
    QCOMPARE(company.input("BEZEICHNUNG1").text(), QStringLiteral("Locher"));
    // Agrees to the question that Copy asks.
    company.desktop.answers = {1};
    company.window->menu().action(articleform::Copy)->trigger();
    // Ordner and Locher are records 0 and 1, so the copy is appended as record 2. It gets the next
    // free number, not the one of its original.
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Artikelbearbeitung [2. Datensatz]"));
    QCOMPARE(company.input("NUMMER").text(), QStringLiteral("4713"));
    QCOMPARE(company.form->count(), 3);
    company.desktop.answers = {1};
    QTest::mouseClick(company.window->findChild<PictureButton*>(QStringLiteral("Papie")), Qt::LeftButton);
    QCOMPARE(company.desktop.shown.back().text, messageText(11));
    // Deleting marks the record and leaves it in the file, so it can still be read at its old
    // position.
    QVERIFY(company.stored(RecordFileId::Articles, 2).isDeleted());
    QTest::mouseClick(company.window->button(QStringLiteral("?")), Qt::LeftButton);
    QCOMPARE(company.help, QStringList{QStringLiteral("Artikel-Formular")});
  }
};

} // namespace bilvano

// Supplies main() with a QApplication, so this file becomes a test program of its own. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(bilvano::ArticleFormWindowTest)
#include "article_form_window_test.moc"
