// The customer form and its two side forms driven as a user drives them: typing into the
// fields, clicking the buttons, choosing menu entries.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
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
#include "masterdata/ui/customer_form_window.h"
#include "masterdata/ui/side_form_window.h"
#include "support/modal_driver.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"
#include "support/typing.h"

namespace bilvano {
namespace {

using testing::screenshotPath;

using testing::ModalDriver;
using testing::ScriptedDesktop;
using testing::TempDir;

// Also the contact date expected in a new customer below, so the two must be changed together.
constexpr CalendarDate kToday{16, 12, 2026};

// A program directory with the given customers and the form over it.
struct Company {
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  // Initialised from dir and desktop, which therefore have to be declared before it.
  RecordStore store{dir.text(), desktop};
  Pictures pictures;
  std::unique_ptr<CustomerForm> form;
  // Declared after the form it works on, so that it is destroyed first.
  std::unique_ptr<CustomerFormWindow> window;
  QStringList help;

  // The customers are saved before the form under test is opened, which then starts on the blank
  // record behind them. The country option has to be set before the window is built.
  explicit Company(std::initializer_list<const char*> names = {}, bool countryField = false) {
    applyDefaults(settings, dir.text(), kToday);
    // The first customer saved gets number 100, and the blank record shown after three customers
    // carries 103.
    settings.nextCustomer = 100;
    settings.countryField = countryField;
    for (const char* name : names) {
      CustomerForm adding({store, settings, desktop, clock, dir.text(), {}}, CustomerFormMode::Edit);
      adding.start();
      adding.customer().setText("NAME", cp1252(name));
      adding.save();
    }
    form = std::make_unique<CustomerForm>(CustomerFormServices{store, settings, desktop, clock, dir.text(), {}},
                                          CustomerFormMode::Edit);
    form->start();
    CustomerFormWindowHooks hooks;
    // Records the topic instead of opening help. The lambda refers to this object, so it must not
    // be moved afterwards.
    hooks.showHelp = [this](const std::string& topic) { help << QString::fromStdString(utf8FromCp1252(topic)); };
    window = std::make_unique<CustomerFormWindow>(*form, settings, desktop, cp1252("Kundenbearbeitung"), pictures,
                                                  hooks);
    // Shown without blocking, so that the test can drive it; the side forms it opens
    // are modal as always.
    window->setModal(false);
    window->show();
    window->activateWindow();
    // The focus checks need an active window, but a timeout only gives a warning and lets the test
    // continue.
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the customer form did not become active");
  }

  QLineEdit& input(const char* field) { return *window->input(field); }
  void type(const char* field, const char* text) {
    testing::typeInto(&input(field), QString::fromUtf8(text));
  }
  // The caption must include the & marker and any surrounding spaces, as in " &Spezial ". A
  // missing button fails the test but leaves only this helper.
  void click(const char* caption) {
    QPushButton* button = window->button(QString::fromUtf8(caption));
    QVERIFY2(button, caption);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Fetches the record from the customer file, so the checks are about what was written and not
  // about the fields on screen.
  Record stored(std::int64_t n) {
    Record record(layout::customer);
    store.open(RecordFileId::Customers).read(n, record.bytes());
    return record;
  }
};

} // namespace

// A new Company for each test keeps them independent of each other. The side forms are modal, so
// they are handled by a ModalDriver set up before the click that opens them.
class CustomerFormWindowTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyDesktopLook(*qApp); }

  void typedFieldsAreSavedByTheMainButton() {
    Company company;
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Kundenbearbeitung [0. Datensatz]"));
    QCOMPARE(company.input("NUMMER").text(), QStringLiteral("100"));
    // A new customer starts with today's date as its contact date.
    QCOMPARE(company.input("KONTAKT").text(), QStringLiteral("16.12.2026"));
    company.type("FIRMA", "Bäckerei Groß");
    company.type("NAME", "Weiß");
    company.type("FLAGS", "x");
    QTest::keyClick(&company.input("FLAGS"), Qt::Key_Return); // the field shows what it took
    QCOMPARE(company.input("FLAGS").text(), QStringLiteral("J")); // only J or N; it beeped
    company.type("UMSATZ", "1234,50");
    QTest::keyClick(&company.input("UMSATZ"), Qt::Key_Return); // Enter goes on to the next field
    QVERIFY(!company.input("UMSATZ").hasFocus());
    // Only the "x" in the J/N field has beeped; the decimal comma in the turnover was accepted.
    QCOMPARE(company.desktop.beeps, 1);

    // After saving, the form shows the next blank record, so the customer just entered has to be
    // read from the file.
    company.click("Ü&bernehmen");
    const Record saved = company.stored(0);
    QCOMPARE(utf8FromCp1252(saved.text("FIRMA")), std::string("Bäckerei Groß"));
    QCOMPARE(utf8FromCp1252(saved.text("NAME")), std::string("Weiß"));
    QCOMPARE(saved.text("UMSATZ"), std::string("1234.50"));
    // The J shown in the field is stored as 0.
    QCOMPARE(saved.integer("FLAGS"), 0);
    // On to a new blank record with the next number.
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Kundenbearbeitung [1. Datensatz]"));
    QCOMPARE(company.input("NUMMER").text(), QStringLiteral("101"));
    QCOMPARE(company.input("NAME").text(), QString());
  }

  void navigationSavesTheShownRecordAndFollowsTheScrollBar() {
    Company company({"Adam", "Berg", "Conrad"});
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Kundenbearbeitung [3. Datensatz]"));
    // The bar runs over a scale of 1000 whatever the number of records: 0 stands for the first
    // record and 999 for the blank one at the end.
    QCOMPARE(company.window->findChild<QScrollBar*>()->value(), 999);

    company.click("|<<");
    QCOMPARE(company.input("NAME").text(), QStringLiteral("Adam"));
    QCOMPARE(company.window->findChild<QScrollBar*>()->value(), 0);
    company.type("VORNAME", "Anna");
    // VORNAME was typed without pressing the main button; leaving the record is what writes it.
    company.click(">");
    QCOMPARE(company.input("NAME").text(), QStringLiteral("Berg"));
    QCOMPARE(company.stored(0).text("VORNAME"), std::string("Anna")); // saved by the move
    company.click(">>|");
    QCOMPARE(company.input("NAME").text(), QStringLiteral("Conrad"));
    // The double arrows move by more than one record and stop at the ends: here from record 2 to
    // 0, then from 0 to the blank record 3.
    company.click("<<");
    QCOMPARE(company.input("NAME").text(), QStringLiteral("Adam"));
    company.click(">>");
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Kundenbearbeitung [3. Datensatz]"));

    // The menu runs the same commands as the buttons.
    company.window->menu().action(customerform::First)->trigger();
    QCOMPARE(company.input("NAME").text(), QStringLiteral("Adam"));
    QScrollBar* bar = company.window->findChild<QScrollBar*>();
    // 700 x 3 / 1000 = 2.1, cut down to 2. The form was on record 0, so Conrad can only appear
    // because it followed the bar.
    bar->setSliderPosition(700); // 700 x 3 / 1000 = record 2
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(company.input("NAME").text(), QStringLiteral("Conrad"));
  }

  void salutationAndIdentifierButtonsFillTheirFields() {
    Company company;
    // The salutation button moves the cursor on to the company field, whereas the identifier
    // button leaves it in the field it has filled.
    company.click("&Frau");
    QCOMPARE(company.input("ANREDE").text(), QStringLiteral("Frau"));
    QVERIFY(company.input("FIRMA").hasFocus());
    company.click("Händ&ler");
    QCOMPARE(company.input("KENNUNG").text(), QStringLiteral("Händler"));
    QVERIFY(company.input("KENNUNG").hasFocus());
  }

  void theCountryFieldIsOnlyThereWithItsOption() {
    Company without;
    // isHidden() asks whether the field itself was hidden, whether or not its window is on screen.
    QVERIFY(without.input("LAND").isHidden());
    Company with({}, true);
    QVERIFY(!with.input("LAND").isHidden());
    // Its input ends before the postal code's begins.
    QVERIFY(with.input("LAND").geometry().right() < with.input("PLZ").geometry().left());
    with.window->grab().save(screenshotPath(QStringLiteral("customer-form.png")));
  }

  void inputTheCodePageCannotHoldIsRefused() {
    Company company;
    company.type("NAME", "Müller");
    // Code page 1252 has no Ł and no ź, while it does have the ü of the name. The form selects the
    // first character it can't store, and its message names the field by its label.
    company.type("ORT", "Łódź");
    company.click("Ü&bernehmen");
    QCOMPARE(company.desktop.shown.size(), std::size_t(1));
    QVERIFY(company.desktop.shownUtf8()[0].find("\"Ort\"") != std::string::npos);
    // The refusal comes before any writing, so the valid name isn't saved on its own either.
    QCOMPARE(company.form->count(), 0); // nothing written
    QCOMPARE(company.input("ORT").selectedText(), QStringLiteral("Ł"));
    QCOMPARE(company.input("NAME").text(), QStringLiteral("Müller")); // nothing lost
  }

  void commandsNotBuiltYetAreGreyed() {
    Company company;
    // The menu entries for these commands exist but can't be chosen. Delete is checked as the
    // counterpart, so a menu that is grey throughout would fail.
    for (int number : {customerform::ParcelLabel, customerform::ParcelCard, customerform::LetterA4,
                       customerform::LetterA5, customerform::OwnForm, customerform::CollectiveInvoice})
      QVERIFY(!company.window->menu().action(number)->isEnabled());
    QVERIFY(company.window->menu().action(customerform::Delete)->isEnabled());
    QVERIFY(!company.window->findChild<PictureButton*>(QStringLiteral("Stat"))->isEnabled());
    // This window is given just the help hook. Opened through the command table, as in the
    // customer commands test, the same button is enabled.
    QVERIFY(!company.window->findChild<PictureButton*>(QStringLiteral("Auft"))->isEnabled());
    QVERIFY(company.window->findChild<PictureButton*>(QStringLiteral("Such"))->isEnabled());
    QTest::mouseClick(company.window->button(QStringLiteral("?")), Qt::LeftButton);
    QCOMPARE(company.help, QStringList{QStringLiteral("Kunden-Formular")});
  }

  void pictureButtonsSearchAndDelete() {
    Company company({"Müller", "Schmidt", "MÜLLERS"});
    // With the new record's number in it, the number alone decides: nothing found.
    company.type("NAME", "schmidt");
    // The blank record's number 103 belongs to no stored customer, so the search beeps and the
    // form stays where it is, although the name would match record 1.
    QTest::mouseClick(company.window->findChild<PictureButton*>(QStringLiteral("Such")), Qt::LeftButton);
    QCOMPARE(company.desktop.beeps, 1);
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Kundenbearbeitung [3. Datensatz]"));
    company.type("NUMMER", "");
    // Deletes the selected number, so that the search goes by the name.
    company.input("NUMMER").del();
    company.window->menu().action(customerform::Search)->trigger(); // one hit: the form moves to it
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Kundenbearbeitung [1. Datensatz]"));
    QCOMPARE(company.input("NAME").text(), QStringLiteral("Schmidt"));

    company.click("|<<");
    // Has to be set before the click, because the confirmation is asked during it. 1 agrees to the
    // deletion.
    company.desktop.answers = {1};
    QTest::mouseClick(company.window->findChild<PictureButton*>(QStringLiteral("Papie")), Qt::LeftButton);
    QCOMPARE(company.desktop.shown.back().text, messageText(10));
    // The record keeps its place in the file and is only marked. The count stays at 3, so the
    // blank record the form moves to is still number 3.
    QVERIFY(company.stored(0).isDeleted());
    QCOMPARE(company.window->windowTitle(), QStringLiteral("Kundenbearbeitung [3. Datensatz]"));
  }

  // The side form fills two records: the dunning days go into the customer itself, the other
  // fields into a supplement record that the customer refers to.
  void supplementaryFormStoresItsRecordAndTheDunningDays() {
    Company company({"Adam"});
    company.click("|<<");
    ModalDriver driver([&](QWidget& modal) {
      auto& side = dynamic_cast<SideFormWindow&>(modal);
      const auto closeWhenLeft = qScopeGuard([&side] { side.reject(); }); // a failed check must not hang
      QCOMPARE(side.windowTitle(), QStringLiteral("Kundendatenergänzung [0. Datensatz]"));
      QCOMPARE(side.input("VK")->text(), QStringLiteral("1"));
      testing::typeInto(side.input("MAHN1"), QStringLiteral("14"));
      // 4 is not accepted as a price level. Unlike the VAT rate in the article form, the field
      // goes back to its former value 1 after the message.
      testing::typeInto(side.input("VK"), QStringLiteral("4"));
      QTest::keyClick(side.input("VK"), Qt::Key_Return); // leaves the field: message 38
      QCOMPARE(side.input("VK")->text(), QStringLiteral("1"));
      testing::typeInto(side.input("RABATT"), QStringLiteral("5"));
      testing::typeInto(side.input("BANK"), QStringLiteral("Sparkasse Köln"));
      side.grab().save(screenshotPath(QStringLiteral("customer-supplement.png")));
      QTest::mouseClick(side.button(QStringLiteral(" Ü&bernehmen ")), Qt::LeftButton);
    });
    company.click(" &Spezial ");
    QVERIFY(driver.seen().seen);
    // Exactly one message in all, so the remaining fields and the saving itself raised none.
    QCOMPARE(company.desktop.shown.size(), std::size_t(1));
    QCOMPARE(company.desktop.shown[0].text, messageText(38));

    const Record customer = company.stored(0);
    // SPEZIAL_NR is the record number in the supplement file. The first supplement is number 0, so
    // 0 is a valid link and -1 stands for none.
    QCOMPARE(customer.integer("SPEZIAL_NR"), 0);
    QCOMPARE(customer.text("MAHN1"), std::string("14"));
    Record supplement(layout::supplement);
    company.store.open(RecordFileId::Supplements).read(0, supplement.bytes());
    QCOMPARE(supplement.integer("VK"), 1);
    QCOMPARE(supplement.integer("RABATT"), 5);
    QCOMPARE(utf8FromCp1252(supplement.text("BANK")), std::string("Sparkasse Köln"));
  }

  // The dunning days belong to the customer record that the main form still holds, so cancelling
  // must keep them out of that record too, not just skip the supplement.
  void supplementaryFormCancelledKeepsTheDunningDays() {
    Company company({"Adam"});
    company.click("|<<");
    ModalDriver driver([&](QWidget& modal) {
      auto& side = dynamic_cast<SideFormWindow&>(modal);
      const auto closeWhenLeft = qScopeGuard([&side] { side.reject(); }); // a failed check must not hang
      testing::typeInto(side.input("MAHN2"), QStringLiteral("30"));
      QTest::keyClick(&side, Qt::Key_Escape);
    });
    company.click(" &Spezial ");
    // The remaining checks expect nothing to have changed and would pass even if the side form had
    // not opened.
    QVERIFY(driver.seen().seen);
    // Forces the main form to write its customer; if the cancelled 30 had slipped into it, the
    // file would show it.
    company.click(">"); // saves the shown record
    QCOMPARE(company.stored(0).text("MAHN2"), std::string(""));
    QCOMPARE(company.stored(0).integer("SPEZIAL_NR"), -1);
    QCOMPARE(company.store.open(RecordFileId::Supplements).count(), 0);
  }

  void secondAddressKeepsAFullLengthContactName() {
    Company company;
    company.type("NAME", "Neu");
    // As long as the field allows. Ten more characters are typed behind it, and exactly these 60
    // must be stored.
    const QString name(60, QLatin1Char('K'));
    ModalDriver driver([&](QWidget& modal) {
      auto& side = dynamic_cast<SideFormWindow&>(modal);
      const auto closeWhenLeft = qScopeGuard([&side] { side.reject(); }); // a failed check must not hang
      // The customer was new when the button was clicked. It has already been saved as record 0
      // here, so that the address has a customer to refer to.
      QCOMPARE(side.windowTitle(), QStringLiteral("2.Anschrift + Ansprechpartner [0. Datensatz]"));
      testing::typeInto(side.input("ANSPRECHPARTNER1"), name + QStringLiteral("überzählig"));
      testing::typeInto(side.input("ORT2"), QStringLiteral("Bonn"));
      side.grab().save(screenshotPath(QStringLiteral("customer-second-address.png")));
      QTest::mouseClick(side.button(QStringLiteral(" Ü&bernehmen ")), Qt::LeftButton);
    });
    company.click("&2.Anschrift"); // saves the new customer first
    QVERIFY(driver.seen().seen);
    // The link runs both ways: the customer holds the address's record number as text, and the
    // address holds the customer's record number in KUNDE_NR.
    QCOMPARE(company.stored(0).text("KUNDEN2_NR"), std::string("0"));
    Record address(layout::secondAddress);
    company.store.open(RecordFileId::SecondAddresses).read(0, address.bytes());
    QCOMPARE(QString::fromStdString(address.text("ANSPRECHPARTNER1")), name);
    QCOMPARE(address.integer("KUNDE_NR"), 0);
    QCOMPARE(address.text("ORT2"), std::string("Bonn"));
  }
};

} // namespace bilvano

// Makes this file a separate test program with its own main(). The moc include below supplies the
// meta-object code for the class defined above.
QTEST_MAIN(bilvano::CustomerFormWindowTest)
#include "customer_form_window_test.moc"
