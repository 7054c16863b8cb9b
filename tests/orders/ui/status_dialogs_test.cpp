// "Auftrag buchen" and the status editor driven as a user drives them: typing the paid
// amount and the date, the date buttons, clicking the check boxes with their cascades.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "base/cp1252.h"
#include "core/ui/bilvano_app.h"
#include "orders/order_status.h"
#include "orders/ui/status_dialogs.h"
#include "support/booked_orders.h"
#include "support/screenshots.h"
#include "support/typing.h"

namespace bilvano {
namespace {

using namespace orderstatus;
using testing::screenshotPath;

// Adds to the booked-orders data what both dialogs need: an article with 100 in stock, a help
// callback that records its topics, and an order ready to be booked.
struct Company : testing::BookedOrders {
  std::int64_t screw = stockArticle("Schraube", 100);
  QStringList help;
  ShowHelp showHelp = [this](const std::string& topic) { help << QString::fromStdString(utf8FromCp1252(topic)); };

  // Stores an order of 10 x 10 = 100.00 whose invoice is printed and whose stock and turnover are
  // already flagged, so that just the payment is left to book. Returns its record number.
  std::int64_t invoicedOrder() {
    const std::int64_t n = addOrder(huber, {{screw, 10, 10}}, InvoicePrinted | StockBooked | TurnoverAdded);
    Record order = storedOrder(n);
    // The date differs from the fixture's today, 16.12.2026, so that the two date buttons of the
    // booking dialog can be told apart.
    order.setText("BEARDATUM", "02.12.2026");
    store.open(RecordFileId::OrderMain).write(n, order.bytes());
    return n;
  }
};

template <typename Dialog>
void showWithoutBlocking(Dialog& dialog) {
  // Not modal, so the test keeps control. Clicks and pictures need a window that is really on
  // screen, hence the wait until it is exposed.
  dialog.setModal(false);
  dialog.show();
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

} // namespace

class StatusDialogsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyDesktopLook(*qApp); }

  // Goes through a refused date, both date buttons and help before the booking itself, all in one
  // dialog that has to stay open until then.
  void bookingFortyOfAHundredLeavesSixtyOpen() {
    Company company;
    const std::int64_t n = company.invoicedOrder();
    auto booking = OrderBooking::open({company.store, company.settings, company.desktop, company.kToday},
                                      BookingMode::Book, n);
    QVERIFY(booking);
    BookingDialog dialog(*booking, company.desktop, company.showHelp);
    showWithoutBlocking(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Auftrag buchen"));
    QCOMPARE(dialog.invoiceAmount()->text(), QStringLiteral("100.00"));
    // The paid amount is preset with the full invoice amount, so a partial payment has to be typed
    // over it.
    QCOMPARE(dialog.paid()->text(), QStringLiteral("100.00"));
    dialog.grab().save(screenshotPath(QStringLiteral("booking_dialog.png")));

    // A date that is no day is refused; the dialog stays and nothing is written.
    testing::typeInto(dialog.paid(), QStringLiteral("40,00"));
    // Well formed, but February has no 31st: the date must be checked against the calendar, not
    // just for its pattern.
    testing::typeInto(dialog.date(), QStringLiteral("31.02.2027"));
    QTest::mouseClick(dialog.button(QStringLiteral("&Buchen")), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(QString::fromStdString(company.desktop.shownUtf8().back()).contains(QStringLiteral("kein gültiges Datum")));
    QCOMPARE(company.status(n) & Closed, 0);

    // Brings back the date that invoicedOrder() stored; "&Heute" then replaces it with the
    // fixture's today.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("letztesBearbeitungsdatum")), Qt::LeftButton);
    QCOMPARE(dialog.date()->text(), QStringLiteral("02.12.2026"));
    QTest::mouseClick(dialog.button(QStringLiteral("&Heute")), Qt::LeftButton);
    QCOMPARE(dialog.date()->text(), QStringLiteral("16.12.2026"));
    QTest::mouseClick(dialog.button(QStringLiteral("&Hilfe")), Qt::LeftButton);
    QCOMPARE(company.help, QStringList{QStringLiteral("Abschließen")});
    QTest::mouseClick(dialog.button(QStringLiteral("&Buchen")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // The three earlier flags stay and Closed is added, although the customer paid 40 of 100 and
    // 100 - 40 = 60 remain open.
    QCOMPARE(company.status(n), static_cast<std::uint16_t>(InvoicePrinted | StockBooked | TurnoverAdded | Closed));
    QCOMPARE(company.storedOrder(n).number("OFFEN"), 60.0);
    QCOMPARE(company.storedOrder(n).number("BEGLICHEN"), 40.0);
    // The date in the dialog replaces the stored 02.12.2026.
    QCOMPARE(QString::fromStdString(company.storedOrder(n).text("BEARDATUM")), QStringLiteral("16.12.2026"));
  }

  // The same dialog in undo mode presets 0.00 and has "&Zurückbuchen" in place of "&Buchen". A
  // negative amount is refused, and leaving with "&Abbruch" changes nothing.
  void theUndoDialogBooksBack() {
    Company company;
    const std::int64_t n = company.invoicedOrder();
    auto booking = OrderBooking::open({company.store, company.settings, company.desktop, company.kToday},
                                      BookingMode::Undo, n);
    BookingDialog dialog(*booking, company.desktop, company.showHelp);
    showWithoutBlocking(dialog);
    QCOMPARE(dialog.paid()->text(), QStringLiteral("0.00"));
    QVERIFY(dialog.button(QStringLiteral("&Zurückbuchen")));
    QVERIFY(!dialog.button(QStringLiteral("&Buchen")));
    dialog.grab().save(screenshotPath(QStringLiteral("booking_undo_dialog.png")));
    testing::typeInto(dialog.paid(), QStringLiteral("-5"));
    QTest::mouseClick(dialog.button(QStringLiteral("&Zurückbuchen")), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(QString::fromStdString(company.desktop.shownUtf8().back()).contains(QStringLiteral("nicht negativ")));
    QTest::mouseClick(dialog.button(QStringLiteral("&Abbruch")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Still the full 100.00, so neither the refused attempt nor the cancel has written anything.
    QCOMPARE(company.storedOrder(n).number("OFFEN"), 100.0);
  }

  // Checks the rules between the boxes in both directions first, then that OK stores the resulting
  // status and that stock and turnover agree with it.
  void theStatusEditorsBoxesCarryEachOtherAndOkStoresAfterTheQuestion() {
    Company company;
    const std::int64_t n = company.addOrder(company.meier, {{company.screw, 3, 5}});
    auto editor = StatusEditor::open({company.store, company.settings, company.desktop, company.kToday}, n);
    QVERIFY(editor);
    StatusEditorDialog dialog(*editor, company.desktop, company.showHelp);
    showWithoutBlocking(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Auftrag-Status bearbeiten (ACHTUNG: nur für Profi's)"));
    QTest::mouseClick(dialog.box(4), Qt::LeftButton); // 3. Mahnung: the invoice and levels 1, 2 with it
    // Boxes are addressed by bit number: 7 is the invoice, and 2, 3 and 4 are the dunning levels 1
    // to 3.
    for (const int bit : {7, 2, 3, 4}) QVERIFY2(dialog.box(bit)->isChecked(), qPrintable(QString::number(bit)));
    QTest::mouseClick(dialog.box(12), Qt::LeftButton); // Sammelrechnung: the delivery note with it
    QVERIFY(dialog.box(13)->isChecked());
    // The reverse direction: a collective invoice cannot stay without its delivery note, so
    // unchecking 13 clears 12 as well.
    QTest::mouseClick(dialog.box(13), Qt::LeftButton);
    QVERIFY(!dialog.box(12)->isChecked());
    QTest::mouseClick(dialog.box(3), Qt::LeftButton); // unchecking level 2 takes level 3 along
    QVERIFY(!dialog.box(4)->isChecked());
    // Level 1 does not depend on level 2 and stays checked, which is why FirstDunning is in the
    // stored status.
    QVERIFY(dialog.box(2)->isChecked());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("heute")), Qt::LeftButton);
    QCOMPARE(dialog.date()->text(), QStringLiteral("16.12.2026"));
    dialog.grab().save(screenshotPath(QStringLiteral("status_editor.png")));

    // Queued before the click, since OK asks for confirmation before it stores.
    company.desktop.answers = {1}; // message 58: "Ja"
    QTest::mouseClick(dialog.button(QStringLiteral("&OK")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(QString::fromStdString(company.desktop.shownUtf8().back()).contains(QStringLiteral("Sie haben den Status")));
    QCOMPARE(company.status(n), static_cast<std::uint16_t>(InvoicePrinted | FirstDunning | StockBooked | TurnoverAdded));
    // The order is for 3 screws at 5 each: stock goes from 100 to 97, and the turnover is 3 x 5 =
    // 15, matching the StockBooked and TurnoverAdded flags.
    QCOMPARE(company.onHand(company.screw), 97.0);
    QCOMPARE(company.turnover(company.meier), 15.0);
  }
};

} // namespace bilvano

QTEST_MAIN(bilvano::StatusDialogsTest)
#include "status_dialogs_test.moc"
