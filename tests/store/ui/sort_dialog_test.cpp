// "Datenbank sortieren" and "Artikeldatenbank sortieren" driven with the mouse and the
// keyboard: what the user chooses is what the sort is asked for.
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/bilvano_app.h"
#include "store/ui/sort_dialog.h"
#include "support/modal_driver.h"
#include "support/screenshots.h"

// Lets the enum travel through the data columns, which keep their values in QVariants. The macro
// has to stand outside any namespace, hence the full name, and before the first addColumn or
// QFETCH that uses the type.
Q_DECLARE_METATYPE(bilvano::SortDialogKind)

namespace bilvano {
namespace {

using testing::screenshotPath;

using testing::ModalDriver;

// Compares the caption as set in the code, ampersand included. Gives nullptr after a warning if
// there is no such button; the caption test uses that to list what is missing.
QAbstractButton* buttonWithCaption(QWidget& dialog, const QString& caption) {
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->text() == caption) return button;
  qWarning("no button %s", qPrintable(caption));
  return nullptr;
}

// Clicks a radio button on its indicator or a push button in its middle, as the user does.
void click(QWidget& dialog, const QString& caption) {
  QAbstractButton* button = buttonWithCaption(dialog, caption);
  if (!button) return;
  // Only the indicator and caption of a radio button react to a click, and the middle of a wide
  // one may lie beyond them.
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  QTest::mouseClick(button, Qt::LeftButton, {}, radio ? QPoint(8, button->height() / 2) : button->rect().center());
}

// The captions of the checked radio buttons, group by group.
QStringList checkedCaptions(QWidget& dialog) {
  // The captions come in the order of the dialog's child objects. The expected lists follow it:
  // key, direction, comparison.
  QStringList checked;
  for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
    if (radio->isChecked()) checked << radio->text();
  return checked;
}

// Stands outside the class so that the help hook can reach it without capturing anything. It is
// not emptied between tests; the test that reads it clears it first.
std::vector<std::string> helpTopics;

// Runs the dialog; `act` runs on it once it is shown.
std::optional<SortRequest> runDialog(SortDialogKind kind, const std::function<void(QWidget&)>& act) {
  // runSortDialog() returns only once the dialog is closed, so the driver is set up before it and
  // `act` has to end with something that closes the dialog. An empty result means the user
  // cancelled.
  SortDialogHooks hooks;
  hooks.showHelp = [](const std::string& topic) { helpTopics.push_back(topic); };
  ModalDriver driver([&](QWidget& dialog) {
    // Keys are sent to the focus widget, which exists only while a window is active.
    if (!QTest::qWaitForWindowActive(&dialog)) qWarning("the dialog is not active");
    act(dialog);
  });
  return runSortDialog(kind, hooks, nullptr);
}

// Puts the whole request into one line, such as "NAME abwärts nach Zahlen", so one comparison
// covers all three parts and a failure shows them in plain text. A cancelled dialog gives
// "nichts".
QString describe(const std::optional<SortRequest>& request) {
  if (!request) return QStringLiteral("nichts");
  return QString::fromStdString(request->keyField) + (request->descending ? " abwärts" : " aufwärts") +
         (request->byNumbers ? " nach Zahlen" : " nach Buchstaben");
}

} // namespace

// No test touches a data file: each runs a dialog through runDialog() and checks the request that
// comes back or what the dialog showed. What is seen while the dialog is open goes into locals and
// is compared after it has closed, as a failing check inside the lambda would leave the dialog
// open.
class SortDialogTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(application);
    applyDesktopLook(*application);
  }

  // Each key button sorts by its own field.
  void keyButtonsNameTheirFields_data() {
    QTest::addColumn<SortDialogKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    // The caption also names the data row. Both dialogs offer NUMMER, but under captions of their
    // own, so the row names stay distinct.
    const struct {
      SortDialogKind kind;
      const char* caption;
      const char* field;
    } keys[] = {
        {SortDialogKind::Customers, "Kunden&nummer", "NUMMER"},
        {SortDialogKind::Customers, "&Kennung", "KENNUNG"},
        {SortDialogKind::Customers, "&Anrede", "ANREDE"},
        {SortDialogKind::Customers, "&Firma", "FIRMA"},
        {SortDialogKind::Customers, "Na&me", "NAME"},
        {SortDialogKind::Customers, "&Vorname", "VORNAME"},
        {SortDialogKind::Customers, "&Straße", "STRASSE"},
        {SortDialogKind::Customers, "&Plz", "PLZ"},
        {SortDialogKind::Customers, "&Ort", "ORT"},
        {SortDialogKind::Customers, "&Telefon", "TELEFON"},
        {SortDialogKind::Customers, "Telefa&x", "TELEFAX"},
        {SortDialogKind::Customers, "Konta&kt", "KONTAKT"},
        {SortDialogKind::Articles, "Artikel&nummer", "NUMMER"},
        {SortDialogKind::Articles, "&Warengruppe", "WARENGRUPPE"},
        {SortDialogKind::Articles, "&1. Bezeichnung", "BEZEICHNUNG1"},
        {SortDialogKind::Articles, "&2. Bezeichnung", "BEZEICHNUNG2"},
        {SortDialogKind::Articles, "&3. Bezeichnung", "BEZEICHNUNG3"},
        {SortDialogKind::Articles, "&4. Bezeichnung", "BEZEICHNUNG4"},
        {SortDialogKind::Articles, "&Einheit", "EINHEIT"},
        {SortDialogKind::Articles, "&Umsatzst.", "UMSATZSTEUERSATZ"},
        {SortDialogKind::Articles, "&EK", "EK"},
        {SortDialogKind::Articles, "&VK 1", "VK"},
        {SortDialogKind::Articles, "V&K 2", "VK2"},
        {SortDialogKind::Articles, "VK 3", "VK3"},
    };
    for (const auto& key : keys)
      QTest::newRow(key.caption) << key.kind << QString::fromUtf8(key.caption) << QString::fromLatin1(key.field);
  }
  void keyButtonsNameTheirFields() {
    QFETCH(SortDialogKind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, field);
    // Only the key is clicked. Direction and comparison stay as the dialog opens, which is why
    // each row expects "aufwärts nach Buchstaben".
    const auto request = runDialog(kind, [&](QWidget& dialog) {
      click(dialog, caption);
      click(dialog, QStringLiteral("&Sortieren"));
    });
    QCOMPARE(describe(request), field + QStringLiteral(" aufwärts nach Buchstaben"));
  }

  void directionAndComparisonAreTaken_data() {
    QTest::addColumn<SortDialogKind>("kind");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("request");
    // No clicks apart from "&Sortieren": this row pins down what is chosen when the dialog opens.
    QTest::newRow("as it opens") << SortDialogKind::Customers << QStringList{}
                                 << QStringLiteral("NUMMER aufwärts nach Buchstaben");
    QTest::newRow("name downwards by numbers")
        << SortDialogKind::Customers << QStringList{"Na&me", "ab&wärts", "nach &Zahlen"}
        << QStringLiteral("NAME abwärts nach Zahlen");
    // In each group the last click counts, and a click in one group leaves the other as it is. The
    // key is never touched and stays NUMMER.
    QTest::newRow("changed minds") << SortDialogKind::Customers
                                   << QStringList{"ab&wärts", "nach &Zahlen", "aufw&ärts", "na&ch Buchstaben"}
                                   << QStringLiteral("NUMMER aufwärts nach Buchstaben");
    QTest::newRow("articles") << SortDialogKind::Articles << QStringList{"V&K 2", "ab&wärtz", "nach &Zahlen"}
                              << QStringLiteral("VK2 abwärts nach Zahlen");
  }
  void directionAndComparisonAreTaken() {
    QFETCH(SortDialogKind, kind);
    QFETCH(QStringList, clicks);
    QFETCH(QString, request);
    const auto chosen = runDialog(kind, [&](QWidget& dialog) {
      // Clicks in the order of the list, which the row with the changed minds depends on.
      for (const QString& caption : clicks) click(dialog, caption);
      click(dialog, QStringLiteral("&Sortieren"));
    });
    QCOMPARE(describe(chosen), request);
  }

  void enterSortsAndCancellingGivesNothing() {
    const auto enter = runDialog(SortDialogKind::Customers, [](QWidget& dialog) {
      click(dialog, QStringLiteral("&Ort"));
      // Return goes to whatever has the focus after the click on "&Ort", and still has to run the
      // default button with the key just chosen.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(describe(enter), QStringLiteral("ORT aufwärts nach Buchstaben"));

    // Each entry closes the dialog in another way, and all of them must give an empty request.
    const std::function<void(QWidget&)> cancels[] = {
        [](QWidget& dialog) { click(dialog, QStringLiteral("&Abbruch")); },
        [](QWidget&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [](QWidget& dialog) { dialog.close(); }, // the close box
        [](QWidget& dialog) { // Enter on the focused "&Abbruch" is "&Abbruch", not the default
          QAbstractButton* cancel = buttonWithCaption(dialog, QStringLiteral("&Abbruch"));
          // With the focus on it, the button takes Return for itself. Otherwise the key would
          // reach the default button and the dialog would sort.
          cancel->setFocus();
          QTest::keyClick(cancel, Qt::Key_Return);
        },
    };
    for (const auto& cancel : cancels) {
      const auto request = runDialog(SortDialogKind::Customers, [&](QWidget& dialog) {
        // A choice is made before each cancel, so the empty result shows that it was dropped.
        click(dialog, QStringLiteral("Na&me"));
        cancel(dialog);
      });
      QCOMPARE(describe(request), QStringLiteral("nichts"));
    }
  }

  void bothDialogsShowTheirCaptions_data() {
    QTest::addColumn<SortDialogKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("otherChoices");
    QTest::addColumn<QString>("helpTopic");
    QTest::addColumn<QString>("screenshot");
    // Per dialog: the title, the buttons checked on opening (one per group), the remaining choices
    // of direction and comparison, the help topic and the name of the picture.
    QTest::newRow("customers") << SortDialogKind::Customers << QStringLiteral("Datenbank sortieren")
                               << QStringList{"Kunden&nummer", "aufw&ärts", "na&ch Buchstaben"}
                               << QStringList{"ab&wärts", "nach &Zahlen"} << QStringLiteral("Kunden sortieren")
                               << QStringLiteral("sort_dialog_customers.png");
    QTest::newRow("articles") << SortDialogKind::Articles << QStringLiteral("Artikeldatenbank sortieren")
                              << QStringList{"Artikel&nummer", "aufw&ärtz", "na&ch Buchstaben"}
                              << QStringList{"ab&wärtz", "nach &Zahlen"} << QStringLiteral("Artikel sortieren")
                              << QStringLiteral("sort_dialog_articles.png");
  }
  void bothDialogsShowTheirCaptions() {
    QFETCH(SortDialogKind, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, otherChoices);
    QFETCH(QString, helpTopic);
    QFETCH(QString, screenshot);
    // Each dialog has to ask for exactly one topic, so the one from the row before must not
    // remain.
    helpTopics.clear();
    QString shownTitle;
    QStringList groups;
    QStringList shownChecked;
    // Collects the captions that were not found, so a failure names them instead of only reporting
    // that something is absent.
    QStringList missing;
    QString focus;
    QString defaultButton;
    runDialog(kind, [&](QWidget& dialog) {
      shownTitle = dialog.windowTitle();
      for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) groups << box->title();
      shownChecked = checkedCaptions(dialog);
      for (const QString& caption : otherChoices)
        if (!buttonWithCaption(dialog, caption)) missing << caption;
      // Stays empty if the focus is on anything but a push button, and the comparison with
      // "&Sortieren" then fails.
      if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget())) focus = button->text();
      for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isDefault()) defaultButton = button->text();
      dialog.grab().save(screenshotPath(screenshot));
      // Help must leave the dialog open: the click on "&Abbruch" that follows still needs it.
      click(dialog, QStringLiteral("&Hilfe"));
      click(dialog, QStringLiteral("&Abbruch"));
    });
    QCOMPARE(shownTitle, title);
    // Compares the titles in order, so a missing, additional or misplaced group fails.
    QCOMPARE(groups, (QStringList{"nach was soll ich sortieren ?", "Richtung", "Art"}));
    QCOMPARE(shownChecked, checked);
    QCOMPARE(missing, QStringList{});
    // Focus and default are checked apart: the focus decides where the first key goes, the default
    // which button Return presses from a field that does not use the key itself.
    QCOMPARE(focus, QStringLiteral("&Sortieren"));
    QCOMPARE(defaultButton, QStringLiteral("&Sortieren"));
    QCOMPARE(helpTopics, std::vector<std::string>{helpTopic.toStdString()});
  }
};

} // namespace bilvano

// Creates the QApplication and runs the slots. The moc output is included after it because the
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(bilvano::SortDialogTest)
#include "sort_dialog_test.moc"
