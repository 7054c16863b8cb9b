// The settings dialogs driven as the user drives them: typing into the inputs, clicking
// the buttons, answering the message boxes that come up.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "config/ui/settings_dialogs.h"
#include "core/application.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/main_window.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_text.h"
#include "store/record.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::screenshotPath;

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// What a message box showed before it was answered.
struct SeenBox {
  // Copied out of the box while it is open, since the box itself is gone by the time a test looks
  // at it.
  QString text;
  QStringList buttons;
};

// Acts on the modal windows as they come up, one step per window, in order. A step's
// action may open a further modal window (a message box); the next step then acts on it
// from inside. Windows nobody expected are closed after a while, and noted.
class ModalScript {
public:
  using Act = std::function<void(QWidget&)>;

  // The functions that run a dialog return only when it is closed, so a test must set up its
  // script first; the timers then fire inside the dialog's own event loop. Polling every 10 ms
  // needs no knowledge of when a window opens. The watchdog gives the whole script 20 seconds,
  // after which a test that is stuck is ended.
  ModalScript() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(10);
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] { giveUp(); });
    watchdog_.start(20000);
  }

  // The next step acts on the dialog with this title.
  ModalScript& onDialog(const QString& title, Act act) {
    // Steps are kept in the order of the calls and are used up one by one. A dialog that stays
    // open after a message box needs a second step with the same title.
    steps_.push_back({title, false, std::move(act)});
    return *this;
  }
  // The next step answers a message box with the button of this caption.
  ModalScript& onBox(const QString& button) {
    steps_.push_back({QString(), true, [this, button](QWidget& widget) {
                        // The cast holds because poll runs a box step only on a QMessageBox.
                        auto& box = static_cast<QMessageBox&>(widget);
                        SeenBox seen{box.text(), {}};
                        for (QAbstractButton* b : box.buttons()) seen.buttons << b->text();
                        // Noted before the click, because the click closes the box. Even a box
                        // without the wanted button is therefore on record.
                        boxes.push_back(seen);
                        for (QAbstractButton* b : box.buttons())
                          if (b->text() == button) return QTest::mouseClick(b, Qt::LeftButton);
                        // Nothing was clicked in this case, so the box stays open until the
                        // watchdog closes it.
                        QFAIL(qPrintable(QStringLiteral("no button ") + button));
                      }});
    return *this;
  }

  // next_ is counted up when a step begins, so this says that every expected window came up and
  // that the watchdog did not have to step in. What a step found is checked inside the step.
  bool finished() const { return next_ == steps_.size() && !gaveUp_; }
  std::vector<SeenBox> boxes;

private:
  struct Step {
    QString title;
    bool box;
    Act act;
  };

  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // Between two windows, and once the steps are used up, there is nothing to do until the next
    // tick.
    if (!modal || !modal->isVisible() || next_ >= steps_.size()) return;
    const Step& step = steps_[next_];
    auto* box = qobject_cast<QMessageBox*>(modal);
    // A box step waits for a message box, a dialog step for any other window with exactly its
    // title. A window that does not fit is left alone, because the expected one may still come up
    // above it or after it.
    if (step.box ? !box : (box || modal->windowTitle() != step.title)) return;
    // Counted before the action runs: when the action opens a message box, polling goes on inside
    // it and must already look at the following step.
    ++next_;
    // The action runs from a timer of its own: a timer does not fire again while its own
    // slot runs, and the action may open a message box that the next step answers.
    QPointer<QWidget> window(modal);
    // The action is copied because the lambda runs after this function has returned, when the
    // reference to the step is no longer there.
    Act act = step.act;
    // The window is the context of the timer, so the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, modal, [window, act] {
      if (window) act(*window);
    });
  }

  void giveUp() {
    gaveUp_ = true;
    timer_.stop();
    // Close whatever is still open, so that the test ends and reports.
    QObject::connect(&closer_, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    // Repeats because closing one window can uncover another: a message box goes first, and the
    // dialog beneath it goes 50 ms later.
    closer_.start(50);
  }

  QTimer timer_;
  QTimer watchdog_;
  QTimer closer_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool gaveUp_ = false;
};

QLineEdit* input(QWidget& dialog, const char* key) {
  // Each input carries its setting's key as its object name, the same key that the editors and
  // setSetting use.
  auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(key));
  if (!edit) qWarning("no input %s", key);
  return edit;
}

// Clicks into the input, selects what it holds and types `text` over it, key by key.
void typeInto(QWidget& dialog, const char* key, const QString& text) {
  // Real mouse and key events instead of setText, because QLineEdit sends textEdited only for what
  // a user types. The length limit also cuts the text at the point where it would stop a user.
  QLineEdit* edit = input(dialog, key);
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  // Otherwise the first character typed replaces the selection; with an empty text no key would
  // follow and the old content would stay.
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
  for (const QChar ch : text) {
    if (ch.unicode() < 128)
      QTest::keyClick(edit, ch.toLatin1());
    else // keyClick refuses characters above 127
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// Clicks a check box or radio button on its indicator, as the user does.
void tick(QAbstractButton* button) {
  // QTest clicks the middle of a widget by default. A check box that is stretched wide reacts only
  // on its indicator and label, so a click in the middle could miss it; 8 pixels from the left
  // hits the indicator.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void clickButton(QWidget& dialog, const QString& caption) {
  // The caption is compared exactly, with its access key mark and any blanks around it.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == caption) return QTest::mouseClick(button, Qt::LeftButton);
  QFAIL(qPrintable(QStringLiteral("no button ") + caption));
}

void grabTo(QWidget& dialog, const QString& name) { dialog.grab().save(screenshotPath(name)); }

// Some dialogs put blanks around their button captions and others do not, which is why " &Abbruch
// " and "&Abbruch" are two constants. Using the wrong one ends in "no button".
const QString kTakeOver = QStringLiteral(" Ü&bernehmen ");
const QString kClear = QStringLiteral(" &Säubern ");
const QString kCancel = QStringLiteral(" &Abbruch ");
const QString kOk = QStringLiteral("&OK");
const QString kHilfe = QStringLiteral("&Hilfe");
const QString kCancelPlain = QStringLiteral("&Abbruch");
const QString kJa = QStringLiteral(" &Ja ");
const QString kNein = QStringLiteral(" &Nein ");

// Blank except for number and postal code; its bytes make up a customer file with one customer.
Record customerWithPostalCode(const char* postalCode) {
  Record record(layout::customer);
  record.fillWithBlanks();
  record.setText("NUMMER", "1");
  record.setText("PLZ", postalCode);
  return record;
}

} // namespace

// Qt Test runs the private slots as tests: initTestCase once at the start, init and cleanup around
// every test and every data row, and a slot ending in _data supplies the rows for the slot of the
// same name. The helpers above that section are left out of this and so are not run as tests. The
// members are built anew for each test, so no setting or file passes from one to the next.
class SettingsDialogsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<QtDesktop> desktop_;
  std::unique_ptr<FixedDateClock> clock_;
  std::unique_ptr<Application> app_;

  Application& app() { return *app_; }
  std::string configuration() const { return readFile(*dir_ / "BILVANO.CFG"); }
  Settings stored() {
    // A quiet desktop, because a real message box opened by this second start would wait for an
    // answer that no script gives.
    testing::ScriptedDesktop quiet;
    Application later(Directories{dir_->text(), dir_->text(), "", false}, quiet, *clock_);
    later.start();
    return later.settings();
  }

private slots:
  void initTestCase() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(application);
    // Applied once for the whole run, before the first dialog is built, so that the pictures and
    // the click positions go with the program's own look.
    applyDesktopLook(*application);
  }

  // Every test starts on a program directory with a written configuration.
  void init() {
    dir_ = std::make_unique<TempDir>();
    desktop_ = std::make_unique<QtDesktop>(toQString(windowTitle()));
    clock_ = std::make_unique<FixedDateClock>(CalendarDate{16, 12, 2026});
    // Built last, because it is given the desktop and the clock made just above. Writing the
    // settings after the start gives the tests a file that cancelling can go back to.
    app_ = std::make_unique<Application>(Directories{dir_->text(), dir_->text(), "", false}, *desktop_, *clock_);
    app_->start();
    app_->configurationFile().write(app_->settings());
  }
  void cleanup() {
    // The application goes before its directory, and also before init replaces the desktop and the
    // clock it was given.
    app_.reset();
    dir_.reset();
  }

  void companyInputsFollowTheInputOrderAndTheirWidths() {
    QStringList order;
    QList<int> widths;
    ModalScript script;
    script.onDialog(QStringLiteral("Firmeneingabe"), [&](QWidget& dialog) {
      grabTo(dialog, QStringLiteral("settings_company.png"));
      QWidget* field = input(dialog, "company.NAME1");
      field->setFocus();
      // Follows the Tab key through the dialog and notes where the focus lands, so it is the order
      // a user meets that is checked, not the order in which the inputs were made. If the focus
      // leaves the inputs early, the loop stops and the shorter list fails the comparison below.
      for (int i = 0; i < 15; ++i) {
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!edit) break;
        order << edit->objectName();
        widths << edit->maxLength();
        QTest::keyClick(edit, Qt::Key_Tab);
      }
      // Without a button that closes the dialog, runCompanyDialog would not return until the
      // watchdog stepped in.
      clickButton(dialog, kCancel);
    });
    runCompanyDialog(app(), nullptr);
    QVERIFY(script.finished());
    QCOMPARE(order, QStringList({"company.NAME1", "company.NAME2", "company.STRASSE", "company.ORT",
                                 "company.EGID", "company.TELEFON", "company.TELEFAX", "company.BTX",
                                 "company.TELEX", "company.BANK1", "company.BANKLEITZAHL1",
                                 "company.KONTONUMMER1", "company.BANK2", "company.BANKLEITZAHL2",
                                 "company.KONTONUMMER2"}));
    QCOMPARE(widths, QList<int>({60, 60, 60, 60, 15, 20, 20, 20, 20, 30, 12, 12, 30, 12, 12}));
  }

  void companyTakeOverWritesTheRecord() {
    ModalScript script;
    script.onDialog(QStringLiteral("Firmeneingabe"), [&](QWidget& dialog) {
      typeInto(dialog, "company.NAME1", QStringLiteral("Müller & Söhne GmbH"));
      typeInto(dialog, "company.ORT", QStringLiteral("80331 München"));
      typeInto(dialog, "company.BANKLEITZAHL2", QStringLiteral("70050000123456789")); // 12 fit
      grabTo(dialog, QStringLiteral("settings_company_filled.png"));
      clickButton(dialog, kTakeOver);
    });
    runCompanyDialog(app(), nullptr);
    QVERIFY(script.finished());
    Record company(layout::company);
    // The stored record is one block of bytes; reading it through the layout checks that each text
    // landed in its own field.
    company.bytes() = stored().company;
    QCOMPARE(toQString(company.text("NAME1")), QStringLiteral("Müller & Söhne GmbH"));
    QCOMPARE(toQString(company.text("ORT")), QStringLiteral("80331 München"));
    QCOMPARE(toQString(company.text("BANKLEITZAHL2")), QStringLiteral("700500001234"));
  }

  void companySaeubernAsksMessage17AndBlanksTheRecordOnJa() {
    // Put into memory and written as well, so the dialog opens with a name and the file is known
    // not to be blank before the test clears it.
    putTextInto(app().settings().company, "Alt GmbH");
    app().configurationFile().write(app().settings());
    QString shownAfterNein;
    ModalScript script;
    script
        .onDialog(QStringLiteral("Firmeneingabe"), [](QWidget& dialog) { clickButton(dialog, kClear); })
        .onBox(kNein)
        .onDialog(QStringLiteral("Firmeneingabe"),
                  [&](QWidget& dialog) {
                    // Read inside the step, because the input no longer exists once the dialog has
                    // closed; it is compared after the run.
                    shownAfterNein = input(dialog, "company.NAME1")->text();
                    clickButton(dialog, kClear);
                  })
        .onBox(kJa)
        .onDialog(QStringLiteral("Firmeneingabe"), [](QWidget& dialog) {
          QVERIFY(input(dialog, "company.NAME1")->text().isEmpty());
          clickButton(dialog, kTakeOver);
        });
    runCompanyDialog(app(), nullptr);
    QVERIFY(script.finished());
    QCOMPARE(shownAfterNein, QStringLiteral("Alt GmbH"));
    QCOMPARE(script.boxes.size(), std::size_t{2});
    QCOMPARE(script.boxes[0].text, messageLines(messageText(17)));
    QCOMPARE(script.boxes[0].buttons, QStringList({kJa, kNein}));
    // Every byte has to be a blank, not only the name that was shown.
    QCOMPARE(stored().company, std::string(kCompanyRecordLength, ' '));
  }

  // "&Abbruch" of every dialog reads the file again: a next number handed out since the
  // last write is gone with the dialog's own change.
  void abbruchReadsTheConfigurationAgain_data() {
    // The number is the index into runs in the test below, so the rows and that array must be kept
    // in step. An empty cancel column stands for closing with Esc, which has to act like the
    // button.
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("company") << 0 << "Firmeneingabe" << "company.NAME1" << kCancel;
    QTest::newRow("direct") << 1 << "Direktfakturierungseinstellungen" << "direct.unit" << kCancelPlain;
    QTest::newRow("currency") << 2 << "Währung eingeben" << "forms.0" << kCancelPlain;
    QTest::newRow("vat") << 3 << "Umsatzsteuereingabe" << "vat.0" << kCancel;
    QTest::newRow("general") << 4 << "allgemeine Einstellung" << "next.customer" << kCancel;
    QTest::newRow("remarks") << 5 << "Bemerkungseingabe" << "forms.25" << kCancel;
    QTest::newRow("input forms") << 6 << "Einstellungen - Eingabeformulare" << "caption.0" << kCancelPlain;
    QTest::newRow("general, Esc") << 4 << "allgemeine Einstellung" << "next.customer" << QString();
  }
  void abbruchReadsTheConfigurationAgain() {
    QFETCH(int, dialog);
    QFETCH(QString, title);
    QFETCH(QString, key);
    QFETCH(QString, cancel);
    const std::string before = configuration();
    const double written = app().settings().nextCustomer;
    // Changed in memory only. The dialogs other than the general settings have no input for this
    // number, so it returns to its old value only if cancelling reads the file.
    app().settings().nextCustomer = written + 100; // handed out, not yet written

    ModalScript script;
    script.onDialog(title, [&](QWidget& w) {
      typeInto(w, key.toLatin1().constData(), QStringLiteral("5000"));
      if (cancel.isEmpty()) QTest::keyClick(&w, Qt::Key_Escape);
      else clickButton(w, cancel);
    });
    using Run = void (*)(Application&, QWidget*, const SettingsDialogHooks&);
    const Run runs[] = {runCompanyDialog, runDirectInvoicingDialog, runCurrencyDialog,
                        runVatDialog,     runGeneralSettingsDialog, runRemarksDialog,
                        runInputFormsDialog};
    // The hooks are passed here although the direct calls elsewhere leave them out: default
    // arguments do not apply to a call through a function pointer.
    runs[dialog](app(), nullptr, {});
    QVERIFY(script.finished());
    QCOMPARE(app().settings().nextCustomer, written);
    QVERIFY(app().settings() == stored());
    // Cancelling reads the file but must not write it.
    QCOMPARE(configuration(), before);
  }

  void directInvoicingRefusesVatClass3WithMessage56AndCutsTheUnit() {
    ModalScript script;
    script
        .onDialog(QStringLiteral("Direktfakturierungseinstellungen"),
                  [](QWidget& dialog) {
                    grabTo(dialog, QStringLiteral("settings_direct.png"));
                    typeInto(dialog, "direct.article", QStringLiteral("999"));
                    typeInto(dialog, "direct.vatclass", QStringLiteral("3"));
                    // Trimmed before it is cut: the 9 letters left after trimming are cut to 7,
                    // "Stückza". Cutting with the leading blank still there would leave only
                    // "Stückz".
                    typeInto(dialog, "direct.unit", QStringLiteral(" Stückzahl "));
                    clickButton(dialog, kOk);
                  })
        .onBox(QStringLiteral(" &Abbruch "))
        .onDialog(QStringLiteral("Direktfakturierungseinstellungen"), [](QWidget& dialog) {
          // Only the class is typed again. Article and unit must have stayed in the dialog through
          // the refusal, since their values from the first attempt are expected in the file below.
          typeInto(dialog, "direct.vatclass", QStringLiteral("2"));
          clickButton(dialog, kOk);
        });
    runDirectInvoicingDialog(app(), nullptr);
    QVERIFY(script.finished());
    QCOMPARE(script.boxes.size(), std::size_t{1});
    QCOMPARE(script.boxes[0].text, messageLines(messageText(56)));
    QCOMPARE(script.boxes[0].buttons, QStringList({QStringLiteral(" &Abbruch ")}));
    const Settings s = stored();
    QCOMPARE(s.directVatClass, std::string("2"));
    QCOMPARE(s.directArticle, std::string("999"));
    QCOMPARE(toQString(s.directUnit), QStringLiteral("Stückza"));
  }

  void currencyTakesTheAbbreviationAndItsHelpOpensTheKeyword() {
    std::vector<std::string> help;
    SettingsDialogHooks hooks;
    // Stands in for the help window and only notes the keyword.
    hooks.showHelp = [&](const std::string& keyword) { help.push_back(keyword); };
    ModalScript script;
    script.onDialog(QStringLiteral("Währung eingeben"), [](QWidget& dialog) {
      grabTo(dialog, QStringLiteral("settings_currency.png"));
      QCOMPARE(input(dialog, "forms.0")->text(), QStringLiteral("EUR"));
      // Asking for help must leave the dialog open, as the same step goes on typing and clicks OK
      // afterwards.
      clickButton(dialog, kHilfe);
      typeInto(dialog, "forms.0", QStringLiteral("CHF"));
      clickButton(dialog, kOk);
    });
    runCurrencyDialog(app(), nullptr, hooks);
    QVERIFY(script.finished());
    // The keyword reaches the hook in Windows-1252, not in the UTF-8 of this source.
    QCOMPARE(help, std::vector<std::string>({cp1252("Währung")}));
    QCOMPARE(stored().forms[slot::Currency], std::string("CHF"));
  }

  void dunningSettingsStoreWholeUnitsAndRefuseTooManyDays() {
    std::vector<std::string> help;
    SettingsDialogHooks hooks;
    hooks.showHelp = [&](const std::string& keyword) { help.push_back(keyword); };
    ModalScript script;
    script.onDialog(QStringLiteral("Mahnungseinstellungen"), [](QWidget& dialog) {
      grabTo(dialog, QStringLiteral("settings_dunning.png"));
      QCOMPARE(input(dialog, "dunning.days.0")->text(), QStringLiteral("30"));
      QCOMPARE(input(dialog, "dunning.fee.5")->text(), QStringLiteral("20"));
      clickButton(dialog, QStringLiteral("?"));
      typeInto(dialog, "dunning.days.1", QStringLiteral("40000"));
      // Typed together with the day count that is refused. It is not typed again in the second
      // step, so 7 in the file, the whole units of "7,5", shows that the dialog kept its inputs
      // after the message.
      typeInto(dialog, "dunning.fee.2", QStringLiteral("7,5"));
      clickButton(dialog, kTakeOver);
    });
    script.onBox(QStringLiteral(" &OK "));
    script.onDialog(QStringLiteral("Mahnungseinstellungen"), [](QWidget& dialog) {
      typeInto(dialog, "dunning.days.1", QStringLiteral("14"));
      clickButton(dialog, kTakeOver);
    });
    runDunningSettingsDialog(app(), nullptr, hooks);
    QVERIFY(script.finished());
    QVERIFY(script.boxes[0].text.contains(QStringLiteral("32767")));
    // The help button was clicked once before the refusal, so exactly one keyword is expected.
    QCOMPARE(help, std::vector<std::string>({"Mahnweseneinstellungen"}));
    QCOMPARE(stored().dunningDays[1], 14);
    QCOMPARE(stored().dunningFees[2], 7.0);
  }

  void vatStoresThePriceModeAndSaeubernShowsWhatIsStored() {
    std::vector<std::string> help;
    SettingsDialogHooks hooks;
    hooks.showHelp = [&](const std::string& keyword) { help.push_back(keyword); };
    ModalScript script;
    script
        .onDialog(QStringLiteral("Umsatzsteuereingabe"),
                  [](QWidget& dialog) {
                    grabTo(dialog, QStringLiteral("settings_vat.png"));
                    QVERIFY(dialog.findChild<QRadioButton*>("byte.3.inclusive")->isChecked());
                    // Both changes, the mode and the rate of 99, have to be gone after the
                    // question is answered with Ja; the next step then finds 19 and the inclusive
                    // mode from the file again.
                    tick(dialog.findChild<QRadioButton*>("byte.3.exclusive"));
                    typeInto(dialog, "vat.0", QStringLiteral("99"));
                    clickButton(dialog, QStringLiteral("?"));
                    clickButton(dialog, kClear);
                  })
        .onBox(kJa)
        .onDialog(QStringLiteral("Umsatzsteuereingabe"), [](QWidget& dialog) {
          QCOMPARE(input(dialog, "vat.0")->text(), QStringLiteral("19"));
          QVERIFY(dialog.findChild<QRadioButton*>("byte.3.inclusive")->isChecked());
          QCOMPARE(input(dialog, "vat.0")->maxLength(), 4);
          tick(dialog.findChild<QRadioButton*>("byte.3.exclusive"));
          // This input comes after the clearing, so it is kept, along with the second click on the
          // exclusive mode.
          typeInto(dialog, "vat.1", QStringLiteral("7,5"));
          clickButton(dialog, kTakeOver);
        });
    runVatDialog(app(), nullptr, hooks);
    QVERIFY(script.finished());
    QCOMPARE(help, std::vector<std::string>({"Umsatzsteuer"}));
    const Settings s = stored();
    QCOMPARE(int(s.bytes[settingsbyte::VatPriceMode]), 1);
    QCOMPARE(s.vatRates[0], std::string("19"));
    QCOMPARE(app().settings().vatRates[1], std::string("7,5")); // the file keeps it up to the comma
  }

  void generalSettingsShowAndStoreSwitchesMarginsAndNextNumbers() {
    app().settings().nextPurchase = 300;
    app().settings().nextSubscription = 7;
    app().settings().bytes[settingsbyte::TopMargin] = 3;
    // The first and the third switch are on and the second is off, so a mix-up of the three check
    // boxes would show.
    app().settings().startupSwitches = startup::OrderAtStart | startup::CompareOldCustomers;
    app().configurationFile().write(app().settings());

    QString purchaseLabelShows;
    ModalScript script;
    script
        .onDialog(QStringLiteral("allgemeine Einstellung"),
                  [&](QWidget& dialog) {
                    grabTo(dialog, QStringLiteral("settings_general.png"));
                    // The label's buddy is the input that its access key leads to. Going through
                    // it checks that the caption for purchase numbers belongs to the input holding
                    // 300, which looking up the key alone would not show.
                    for (QLabel* label : dialog.findChildren<QLabel*>())
                      if (label->text() == QStringLiteral("nächste Bestellnummer:"))
                        purchaseLabelShows = qobject_cast<QLineEdit*>(label->buddy())->text();
                    QCOMPARE(input(dialog, "next.subscription")->text(), QStringLiteral("7"));
                    QVERIFY(dialog.findChild<QCheckBox*>("startup.0")->isChecked());
                    QVERIFY(!dialog.findChild<QCheckBox*>("startup.1")->isChecked());
                    tick(dialog.findChild<QCheckBox*>("startup.1"));
                    typeInto(dialog, "byte.6", QStringLiteral("12"));
                    // Typed before clearing and expected to survive it, while the margin and the
                    // switch changed in the same step are reset: clearing touches only the margins
                    // and the first two switches.
                    typeInto(dialog, "next.order", QStringLiteral("123456789012345")); // 12 fit
                    clickButton(dialog, kClear);
                  })
        .onBox(kJa)
        .onDialog(QStringLiteral("allgemeine Einstellung"), [](QWidget& dialog) {
          QCOMPARE(input(dialog, "byte.5")->text(), QStringLiteral("0"));
          QCOMPARE(input(dialog, "byte.6")->text(), QStringLiteral("0"));
          QCOMPARE(input(dialog, "next.order")->text(), QStringLiteral("123456789012"));
          QVERIFY(!dialog.findChild<QCheckBox*>("startup.0")->isChecked());
          QVERIFY(!dialog.findChild<QCheckBox*>("startup.1")->isChecked());
          // The third switch is not one of the start runs that clearing turns off, so it stays on
          // and is the only bit left in the file.
          QVERIFY(dialog.findChild<QCheckBox*>("startup.2")->isChecked());
          typeInto(dialog, "decimals", QStringLiteral("3"));
          clickButton(dialog, kTakeOver);
        });
    runGeneralSettingsDialog(app(), nullptr);
    QVERIFY(script.finished());
    QCOMPARE(purchaseLabelShows, QStringLiteral("300"));
    const Settings s = stored();
    QCOMPARE(int(s.bytes[settingsbyte::TopMargin]), 0);
    QCOMPARE(int(s.bytes[settingsbyte::LeftMargin]), 0);
    QCOMPARE(s.startupSwitches, startup::CompareOldCustomers);
    // The number is too large for a 32-bit integer, but a double holds it exactly, so the
    // comparison needs no tolerance.
    QCOMPARE(s.nextOrder, 123456789012.0);
    QCOMPARE(s.decimals, 3);
  }

  void remarksAreHeadedByTheDeliveryKinds() {
    QStringList headings;
    ModalScript script;
    script.onDialog(QStringLiteral("Bemerkungseingabe"), [&](QWidget& dialog) {
      grabTo(dialog, QStringLiteral("settings_remarks.png"));
      // The headings are collected while the dialog is open. They are the delivery captions
      // without access key mark, and their order tells which slots belong to which kind.
      for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) headings << box->title();
      QCOMPARE(input(dialog, "forms.36")->maxLength(), 55);
      typeInto(dialog, "forms.29", QStringLiteral("Zahlbar innerhalb von 14 Tagen ohne Abzug."));
      clickButton(dialog, kTakeOver);
    });
    runRemarksDialog(app(), nullptr);
    QVERIFY(script.finished());
    QCOMPARE(headings, QStringList({"Versandart: per Nachnahme", "Versandart: per Rechnung",
                                    "Versandart: per Vorkasse"}));
    QCOMPARE(stored().forms[29], std::string("Zahlbar innerhalb von 14 Tagen ohne Abzug."));
  }

  void inputFormsStoreCaptionsCutToTheirWidth() {
    ModalScript script;
    script.onDialog(QStringLiteral("Einstellungen - Eingabeformulare"), [](QWidget& dialog) {
      grabTo(dialog, QStringLiteral("settings_input_forms.png"));
      typeInto(dialog, "caption.19", QStringLiteral("Stückzahl"));
      // The & marks the access key and has to be stored with the caption, not taken as a shortcut
      // while typing.
      typeInto(dialog, "caption.7", QStringLiteral("per &Barzahlung"));
      clickButton(dialog, kOk);
    });
    runInputFormsDialog(app(), nullptr);
    QVERIFY(script.finished());
    const Settings s = stored();
    QCOMPARE(toQString(s.captions[19]), QStringLiteral("Stückza"));
    QCOMPARE(s.captions[7], std::string("per &Barzahlung"));
    // The country field was not switched, so there is no question about the customer file.
    QVERIFY(script.boxes.empty());
  }

  // Turning the country field on and off again converts the customer file both ways; an
  // empty customer file is not asked about.
  void inputFormsCountryFieldConvertsTheCustomerFile() {
    writeFile(*dir_ / "Kunden.ARD", customerWithPostalCode("A-1010").bytes());
    auto customer = [&] {
      // The file is read again on each call, as it is the dialog that converts it.
      Record record(layout::customer);
      record.bytes() = readFile(*dir_ / "Kunden.ARD");
      return record;
    };
    const QString title = QStringLiteral("Einstellungen - Eingabeformulare");
    // Flips the check box from whatever is stored. The three runs therefore go on, off and on
    // again, and each one depends on the run before having stored its switch.
    auto toggle = [&](QWidget& dialog) {
      tick(dialog.findChild<QCheckBox*>("countryfield"));
      clickButton(dialog, kOk);
    };
    {
      // Each run has a script of its own; the block ends it, so its timers cannot act on the
      // dialog of the next run.
      ModalScript script;
      script.onDialog(title, toggle).onBox(kJa);
      runInputFormsDialog(app(), nullptr);
      QVERIFY(script.finished());
      QCOMPARE(script.boxes.at(0).text, messageLines(messageText(59)));
      // "A-1010" is split into country "A" and postal code "1010"; the second run joins them
      // again.
      QCOMPARE(customer().text("LAND"), std::string("A"));
      QCOMPARE(customer().text("PLZ"), std::string("1010"));
      QVERIFY(stored().countryField);
    }
    {
      ModalScript script;
      script.onDialog(title, toggle).onBox(kJa);
      runInputFormsDialog(app(), nullptr);
      QVERIFY(script.finished());
      QCOMPARE(customer().text("PLZ"), std::string("A-1010"));
      QVERIFY(!stored().countryField);
    }
    writeFile(*dir_ / "Kunden.ARD", "");
    {
      ModalScript script;
      // No step for a message box: if one came up, nobody would answer it, the watchdog would
      // close it and finished would be false.
      script.onDialog(title, toggle);
      runInputFormsDialog(app(), nullptr);
      QVERIFY(script.finished());
      QVERIFY(script.boxes.empty());
      QVERIFY(stored().countryField);
    }
  }

  // The logo is whatever file is chosen; one that is not a bitmap is named all the same and
  // the main window shows no logo, as with a missing file.
  void firmenlogoTakesTheChosenFileAndTheMainWindowShowsIt_data() {
    QTest::addColumn<bool>("bitmap");
    QTest::newRow("bitmap") << true;
    QTest::newRow("not a bitmap") << false;
  }
  void firmenlogoTakesTheChosenFileAndTheMainWindowShowsIt() {
    QFETCH(bool, bitmap);
    const std::filesystem::path logo = *dir_ / "LOGO.BMP";
    if (bitmap) {
      // All black, so that the logo can be told from a light background by a single pixel further
      // down.
      QImage image(200, 100, QImage::Format_RGB32);
      image.fill(Qt::black);
      QVERIFY(image.save(QString::fromStdString(logo.string()), "BMP"));
    } else {
      writeFile(logo, "Dies ist keine Grafik.\r\n");
    }
    // The main window gets a scripted desktop of its own, apart from the real one that app uses
    // for the dialog.
    testing::ScriptedDesktop windowDesktop;
    MainWindow window(windowDesktop, 1024);
    window.resize(1024, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString asked;
    SettingsDialogHooks hooks;
    // Takes the place of the file dialog, notes the directory it should open in and returns the
    // prepared path.
    hooks.pickLogoFile = [&](QWidget*, const QString& startDirectory) {
      asked = startDirectory;
      return QString::fromStdString(logo.string());
    };
    QString shown;
    ModalScript script;
    script.onDialog(QStringLiteral("Einstellungen - Eingabeformulare"), [&](QWidget& dialog) {
      clickButton(dialog, QStringLiteral("Firmenlogo"));
      shown = input(dialog, "caption.8")->text();
      clickButton(dialog, kOk);
    });
    // The main window is the dialog's parent here and is examined after the run; the other tests
    // run their dialogs without a parent.
    runInputFormsDialog(app(), &window, hooks);
    QVERIFY(script.finished());
    QCOMPARE(asked, QString::fromStdString(dir_->text()));
    QCOMPARE(shown, QString::fromStdString(logo.string()));
    QCOMPARE(stored().captions[caption::CompanyLogo], logo.string());

    // Lets waiting repaints happen before the picture is taken.
    QApplication::processEvents();
    const QImage drawn = window.background()->grab().toImage();
    const QColor centre = drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
    // One comparison for both rows: with the bitmap the centre is black and its lightness lies
    // below 80, with the text file no logo is drawn and the centre must be lighter.
    QCOMPARE(centre.lightness() < 80, bitmap);
  }

  void firmenlogoOpensTheFileDialogForBitmapsInTheProgramDirectory() {
    const std::filesystem::path logo = *dir_ / "firma.bmp";
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    QVERIFY(image.save(QString::fromStdString(logo.string()), "BMP"));
    QStringList filters;
    QString directory;
    QString shown;
    const QString title = QStringLiteral("Einstellungen - Eingabeformulare");
    ModalScript script;
    // The click does not return until the file dialog has closed, so the second step runs inside
    // the first, and the third waits for the settings dialog to be on top again.
    script.onDialog(title, [](QWidget& dialog) { clickButton(dialog, QStringLiteral("Firmenlogo")); })
        .onDialog(QStringLiteral("Firmenlogo auswählen"),
                  [&](QWidget& w) {
                    auto* files = qobject_cast<QFileDialog*>(&w);
                    QVERIFY(files);
                    grabTo(w, QStringLiteral("settings_logo_file_dialog.png"));
                    filters = files->nameFilters();
                    directory = files->directory().absolutePath();
                    // Qt gives this object name to the file name input of its own file dialog. The
                    // test needs that dialog, since one supplied by the system would have no such
                    // child.
                    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    QVERIFY(name);
                    // Only the bare name is typed. The full path expected in the logo input
                    // therefore shows that the name was looked up in the program directory.
                    QTest::keyClicks(name, QStringLiteral("firma.bmp"));
                    QTest::keyClick(name, Qt::Key_Return);
                  })
        .onDialog(title, [&](QWidget& dialog) {
          shown = input(dialog, "caption.8")->text();
          clickButton(dialog, kCancelPlain);
        });
    runInputFormsDialog(app(), nullptr);
    QVERIFY(script.finished());
    QCOMPARE(filters, QStringList({QStringLiteral("Grafiken (*.BMP *.DIB *.bmp *.dib)")}));
    QCOMPARE(directory, QString::fromStdString(dir_->text()));
    QCOMPARE(shown, QString::fromStdString(logo.string()));
  }

  void unstorableCharacterIsRefusedAndMarked() {
    const std::string before = configuration();
    QString selected;
    ModalScript script;
    script
        .onDialog(QStringLiteral("Firmeneingabe"),
                  [](QWidget& dialog) {
                    // Windows-1252 has ó, but neither Ł nor ź. The first of the two that cannot be
                    // stored is the one to be marked, so the selection is "Ł" alone.
                    typeInto(dialog, "company.ORT", QStringLiteral("Łódź"));
                    clickButton(dialog, kTakeOver);
                  })
        .onBox(QStringLiteral(" &OK "))
        .onDialog(QStringLiteral("Firmeneingabe"), [&](QWidget& dialog) {
          selected = input(dialog, "company.ORT")->selectedText();
          // The dialog must still be open after the message for this click to find its button, and
          // the file must be unchanged afterwards.
          clickButton(dialog, kCancel);
        });
    runCompanyDialog(app(), nullptr);
    QVERIFY(script.finished());
    QVERIFY(script.boxes.at(0).text.startsWith(QStringLiteral("Im Feld \"Plz+Ort\" steht ein Zeichen")));
    QCOMPARE(selected, QStringLiteral("Ł"));
    QCOMPARE(configuration(), before);
  }

  // A file that cannot be written ends the dialog; the failure goes on to the caller.
  void failureWhileWritingClosesTheDialogAndIsThrown() {
    std::filesystem::remove(*dir_ / "BILVANO.CFG");
    // A directory under the file's name makes the write fail. The file has to be removed first,
    // because a directory cannot take its place.
    std::filesystem::create_directory(*dir_ / "BILVANO.CFG");
    ModalScript script;
    script.onDialog(QStringLiteral("Währung eingeben"), [](QWidget& dialog) { clickButton(dialog, kOk); });
    // The failure has to come out of the function that ran the dialog, after the dialog has
    // closed; a modal window left behind would block the tests that follow.
    QVERIFY_THROWS_EXCEPTION(Failure, runCurrencyDialog(app(), nullptr));
    QVERIFY(script.finished());
    QVERIFY(!QApplication::activeModalWidget());
  }

private:
  static void putTextInto(std::string& company, const char* name1) {
    Record record(layout::company);
    // Loads the existing bytes, sets the one field and copies them back, so the other fields of
    // the record keep what they held.
    record.bytes() = company;
    record.setText("NAME1", name1);
    company = record.bytes();
  }
};

} // namespace bilvano

// Creates the QApplication that initTestCase asks for and runs the slots. The include after it
// brings in the code moc generates, which is needed because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(bilvano::SettingsDialogsTest)
#include "settings_dialogs_test.moc"
