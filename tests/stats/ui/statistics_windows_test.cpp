// The statistics windows as the program opens them: "&Umsätze..." through
// "Statistikdarstellung" to the line chart and the pies, their menus and settings byte 9,
// the period dialog, the statistics button of the customer form, and the commission
// evaluations of the employee management with the order-list form swapped in.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "base/cp1252.h"
#include "config/settings.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/bilvano_app.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/picture_button.h"
#include "core/ui/pictures.h"
#include "masterdata/employee_records.h"
#include "masterdata/ui/article_commands.h"
#include "masterdata/ui/customer_commands.h"
#include "masterdata/ui/stock_commands.h"
#include "platform/qt/qt_text.h"
#include "stats/line_chart.h"
#include "stats/ui/chart_window.h"
#include "stats/ui/statistics_commands.h"
#include "support/record_builders.h"
#include "support/screenshots.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {

using testing::screenshotPath;
using testing::TempDir;

namespace {

constexpr std::uint16_t kInvoicePrinted = 0x80;
constexpr std::uint16_t kCancelled = 0x20;

using Step = std::function<void(QWidget&)>;

// Acts on the modal windows that open one after another, each step on the next one.
// A window opened from inside a step needs a sequence of its own, made in that step.
class ModalSequence {
public:
  explicit ModalSequence(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(10);
  }
  std::size_t done() const { return next_; }

private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || (last_ && modal == last_) || next_ >= steps_.size()) return;
    last_ = modal;
    steps_[next_++](*modal);
  }

  QTimer timer_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QPointer<QWidget> last_;
};

template <typename T>
T* child(QWidget& window, const QString& name) {
  T* found = window.findChild<T*>(name);
  if (!found) qWarning("no child %s", qPrintable(name));
  return found;
}

QAbstractButton* buttonCaptioned(QWidget& window, const QString& caption) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->text() == caption) return button;
  qWarning("no button %s", qPrintable(caption));
  return nullptr;
}

void click(QWidget& window, const QString& caption) {
  if (QAbstractButton* button = buttonCaptioned(window, caption)) QTest::mouseClick(button, Qt::LeftButton);
}

// The entries of a chart window's menu that are checked, by their text.
QStringList checkedEntries(QWidget& window) {
  QStringList checked;
  for (int number = chartmenu::FirstKind; number <= chartmenu::LastKind; number += 2)
    if (QAction* entry = dynamic_cast<ChartWindow&>(window).menu().action(number); entry && entry->isChecked())
      checked << entry->text();
  return checked;
}

void save(QWidget& window, const char* name) {
  QVERIFY(window.grab().save(screenshotPath(QString::fromLatin1(name))));
}

} // namespace

class StatisticsWindowsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<testing::ScriptedDesktop> desktop_;
  std::unique_ptr<FixedDateClock> clock_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<Pictures> pictures_;
  CommandTable table_;

  std::uint8_t& chartKind() { return app_->settings().bytes[settingsbyte::ChartKind]; }

  std::int64_t addOrder(const std::string& date, double amount, std::int32_t employee = -1,
                        std::uint16_t status = kInvoicePrinted, std::int32_t customer = 0) {
    RecordStore& store = app_->records();
    const std::int64_t n = testing::appendOrder(store, customer, std::to_string(100 + orderCount_++),
                                                {{0, amount / 10.0, 10.0}}, employee);
    Record record(layout::order);
    RecordFile& orders = store.open(RecordFileId::OrderMain);
    orders.read(n, record.bytes());
    record.setText("DATUM", date);
    record.setInteger("STATUS", status);
    record.setNumber("OFFEN", amount);
    record.setNumber("BEGLICHEN", 0);
    orders.write(n, record.bytes());
    return n;
  }

  std::int64_t addEmployee(const std::string& name, int number, const std::string& rate, bool perOrder) {
    Record record = newBlankEmployee(0);
    record.setInteger("PERSONALNR", number);
    record.setText("NUMMER", std::to_string(number));
    record.setText("NAME1", name);
    record.setText("NAME2", "Anna");
    record.setText("ORT", "Bremen");
    record.setText("PROVISIONSSATZ", rate);
    record.setInteger("MITARBEITERFLAGS", perOrder ? 1 : 0);
    return testing::append(app_->records(), RecordFileId::Employees, record);
  }

  std::string commissionOf(std::int64_t employee) {
    Record record(layout::employee);
    app_->records().open(RecordFileId::Employees).read(employee, record.bytes());
    return record.text("PROVISION");
  }

  int orderCount_ = 0;

private slots:
  void initTestCase() { applyDesktopLook(*qApp); }

  void init() {
    dir_ = std::make_unique<TempDir>();
    desktop_ = std::make_unique<testing::ScriptedDesktop>();
    clock_ = std::make_unique<FixedDateClock>(CalendarDate{16, 12, 2026});
    app_ = std::make_unique<Application>(Directories{dir_->text(), dir_->text(), "", false}, *desktop_, *clock_);
    app_->start();
    pictures_ = std::make_unique<Pictures>();
    table_ = CommandTable();
    addStatisticsCommands(table_, *app_, *pictures_, nullptr);
    addEmployeeCommands(table_, *app_, *pictures_, nullptr);

    app_->settings().bytes[settingsbyte::VatPriceMode] = 0; // prices include VAT
    RecordStore& store = app_->records();
    testing::append(store, RecordFileId::Customers, testing::customerNamed("Brinkmann"));
    testing::append(store, RecordFileId::Customers, testing::customerNamed("Hollmann"));
    testing::append(store, RecordFileId::Articles, testing::articleRecord("1001", "Kopierpapier", "0", "10"));
    // Three years of a business that grows and sells most before Christmas: two orders a
    // month, the second one to the other customer.
    orderCount_ = 0;
    for (int year = 2024; year <= 2026; ++year)
      for (int month = 1; month <= 12; ++month) {
        const double season = 900 + 500 * std::sin((month - 3) * 3.14159 / 6) + (year - 2024) * 300;
        const std::string monthYear = (month < 10 ? ".0" : ".") + std::to_string(month) + "." + std::to_string(year);
        addOrder("05" + monthYear, std::round(season * 0.6), 0);
        addOrder("20" + monthYear, std::round(season * 0.4), 1, kInvoicePrinted, 1);
      }
    addOrder("16.12.2026", 5000, 0, kInvoicePrinted | kCancelled); // cancelled: counts nowhere
    addOrder("16.12.2026", 7000, 0, 0);                             // never invoiced
    store.closeAll();
  }
  void cleanup() {
    app_.reset();
    dir_.reset();
  }

  // "&Umsätze...": the line chart of 36 months, then of the year chosen in its menu, which
  // is kept in byte 9; "\Linien.TMP" holds what is drawn.
  void theLineChartDrawsTheKindOfItsMenuAndKeepsIt() {
    chartKind() = 0;
    QStringList checkedFirst, checkedAfter;
    QString title;
    ModalSequence modals({
        [&](QWidget& choice) {
          save(choice, "statistics_choice.png");
          QVERIFY(!child<QCheckBox>(choice, QString())->isVisible()); // "Stückzahlen" only for articles
          QTest::mouseClick(child<QToolButton>(choice, QStringLiteral("Linien")), Qt::LeftButton);
        },
        [&](QWidget& chart) {
          title = chart.windowTitle();
          checkedFirst = checkedEntries(chart);
          save(chart, "line_chart_36_months.png");
          dynamic_cast<ChartWindow&>(chart).choose(3); // "&Jahresumsatz"
          checkedAfter = checkedEntries(chart);
          save(chart, "line_chart_year.png");
          chart.close();
        },
    });
    (*table_.find(command::TurnoverStatistics))();

    QCOMPARE(modals.done(), std::size_t(2));
    QCOMPARE(title, QStringLiteral("Umsatzstatistik"));
    QCOMPARE(checkedFirst, QStringList{QStringLiteral("&Gesamtumsatz")});
    QCOMPARE(checkedAfter, QStringList{QStringLiteral("&Jahresumsatz")});
    QCOMPARE(int(chartKind()), 1);
    const auto data = readLineFile(lineFilePath(dir_->text()));
    QVERIFY(data);
    QCOMPARE(data->n, 12);
    // December 2026: the two orders of the month; the cancelled and the uninvoiced one add
    // nothing.
    const double season = 900 + 500 * std::sin(9 * 3.14159 / 6) + 600;
    QCOMPARE(data->values[11], std::round(season * 0.6) + std::round(season * 0.4));
  }

  // The pie takes byte 9 = 0 as the year and stores it so; "&Tagesumsatz" is kept, and the
  // line chart opened next draws the days of the month with "&Monatsumsatz" checked.
  void thePieStoresItsComparisonAndTheLineChartTakesTheDayAsTheMonth() {
    chartKind() = 0;
    QStringList pieChecked, lineChecked;
    QString pieTitle;
    ModalSequence modals({
        [&](QWidget& choice) { QTest::mouseClick(child<QToolButton>(choice, QStringLiteral("Kreis")), Qt::LeftButton); },
        [&](QWidget& pie) {
          pieTitle = pie.windowTitle();
          pieChecked = checkedEntries(pie);
          QCOMPARE(int(chartKind()), 1);
          save(pie, "pie_chart_year.png");
          dynamic_cast<ChartWindow&>(pie).choose(7); // "&Tagesumsatz"
          pie.close();
        },
        [&](QWidget& choice) { QTest::mouseClick(child<QToolButton>(choice, QStringLiteral("Linien")), Qt::LeftButton); },
        [&](QWidget& line) {
          lineChecked = checkedEntries(line);
          save(line, "line_chart_month.png");
          line.close();
        },
    });
    (*table_.find(command::TurnoverStatistics))();
    QCOMPARE(int(chartKind()), 4);
    (*table_.find(command::TurnoverStatistics))();

    QCOMPARE(modals.done(), std::size_t(4));
    QCOMPARE(pieTitle, QStringLiteral("Umsatzstatistik"));
    QCOMPARE(pieChecked, QStringList{QStringLiteral("&Jahresumsatz")});
    QCOMPARE(lineChecked, QStringList{QStringLiteral("&Monatsumsatz")});
    QCOMPARE(int(chartKind()), 4);
    QCOMPARE(readLineFile(lineFilePath(dir_->text()))->n, 31);
  }

  // A date that is not written as the dialog writes it is put right with a beep, and no
  // chart opens until the user chooses again; "&Abbruch" draws nothing.
  void theChoiceDialogPutsTheDateRightBeforeAChart() {
    int beepsAfterWrongDate = 0;
    bool abbruchHadFocus = false;
    QString putRight;
    ModalSequence modals({
        [&](QWidget& choice) {
          auto* date = child<QLineEdit>(choice, QStringLiteral("Bezugsdatum"));
          date->setText(QStringLiteral("31.02.2026")); // no day of the calendar
          QTest::mouseClick(child<QToolButton>(choice, QStringLiteral("Kreis")), Qt::LeftButton);
          beepsAfterWrongDate = desktop_->beeps;
          QVERIFY(choice.isVisible());
          date->setText(QStringLiteral(" 1.08.2026")); // a day, written otherwise
          QTest::mouseClick(child<QToolButton>(choice, QStringLiteral("Kreis")), Qt::LeftButton);
          QVERIFY(choice.isVisible());
          putRight = date->text();
          QTest::mouseClick(child<QToolButton>(choice, QStringLiteral("Kreis")), Qt::LeftButton);
          QVERIFY(!choice.isVisible());
        },
        [&](QWidget& pie) { pie.close(); },
        [&](QWidget& choice) {
          abbruchHadFocus = choice.focusWidget() == buttonCaptioned(choice, QStringLiteral("&Abbruch"));
          click(choice, QStringLiteral("&Abbruch"));
        },
    });
    (*table_.find(command::TurnoverStatistics))();
    (*table_.find(command::TurnoverStatistics))();
    QVERIFY(abbruchHadFocus);
    QCOMPARE(beepsAfterWrongDate, 1);
    QCOMPARE(putRight, QStringLiteral("01.08.2026"));
    QCOMPARE(desktop_->beeps, 2);
    QCOMPARE(modals.done(), std::size_t(3));
  }

  // The period dialog preselects byte 9, builds the pattern of the reference date and
  // refuses a date that is no day; "&Abbruch" chooses nothing.
  void thePeriodDialogBuildsThePatternOfItsChoice() {
    chartKind() = 2;
    QString preselected;
    ModalSequence modals({
        [&](QWidget& dialog) {
          for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
            if (radio->isChecked()) preselected = radio->text();
          auto* date = child<QLineEdit>(dialog, QStringLiteral("Bezugsdatum"));
          date->setText(QStringLiteral("30.02.1995"));
          click(dialog, QStringLiteral("&OK"));
          QVERIFY(dialog.isVisible());
          date->setText(QStringLiteral("15.08.1995"));
          save(dialog, "period_dialog.png");
          click(dialog, QStringLiteral("&OK"));
        },
        [&](QWidget& dialog) {
          static_cast<QRadioButton*>(buttonCaptioned(dialog, QStringLiteral("diesen &Monat")))->setChecked(true);
          child<QLineEdit>(dialog, QStringLiteral("Bezugsdatum"))->setText(QStringLiteral("15.08.1995"));
          click(dialog, QStringLiteral("&OK"));
        },
        [&](QWidget& dialog) { click(dialog, QStringLiteral("&Abbruch")); },
    });
    QCOMPARE(choosePeriod(*app_, nullptr), std::optional<std::string>("QU.02.1995"));
    QCOMPARE(choosePeriod(*app_, nullptr), std::optional<std::string>("  .08.1995"));
    QCOMPARE(choosePeriod(*app_, nullptr), std::optional<std::string>());
    QCOMPARE(preselected, QStringLiteral("dieses &Quartal"));
    QCOMPARE(desktop_->beeps, 1);
    QCOMPARE(int(chartKind()), 2); // only read
  }

  // The customer form's statistics button: the choice dialog, then the customer's pie.
  void theCustomerFormsStatisticsButtonShowsThatCustomersTurnover() {
    chartKind() = 3;
    bool enabled = false;
    QString pieTitle;
    std::unique_ptr<ModalSequence> inner;
    ModalSequence form({[&](QWidget& window) {
      auto* statistics = window.findChild<PictureButton*>(QStringLiteral("Stat"));
      QVERIFY(statistics);
      enabled = statistics->isEnabled();
      inner = std::make_unique<ModalSequence>(std::vector<Step>{
          [&](QWidget& choice) {
            QTest::mouseClick(child<QToolButton>(choice, QStringLiteral("Kreis")), Qt::LeftButton);
          },
          [&](QWidget& pie) {
            pieTitle = pie.windowTitle();
            save(pie, "pie_chart_customer_month.png");
            pie.close();
          },
      });
      QTest::mouseClick(statistics, Qt::LeftButton);
      QTest::keyClick(&window, Qt::Key_Escape);
    }});
    openCustomerForm(*app_, *pictures_, nullptr, CustomerFormMode::Edit, "Kundenbearbeitung", 1);
    QVERIFY(enabled);
    QCOMPARE(inner->done(), std::size_t(2));
    QCOMPARE(pieTitle, QStringLiteral("Kundenumsatz"));
  }

  // The article form's statistics button offers "Stückzahlen": checked, the pie counts the
  // pieces sold ("Verkaufszahlen") in the article's unit.
  void theArticleFormsStatisticsButtonCountsPiecesWhenAsked() {
    chartKind() = 1;
    bool piecesShown = false;
    QString pieTitle;
    std::unique_ptr<ModalSequence> inner;
    ModalSequence form({[&](QWidget& window) {
      auto* statistics = window.findChild<PictureButton*>(QStringLiteral("Stat"));
      QVERIFY(statistics && statistics->isEnabled());
      inner = std::make_unique<ModalSequence>(std::vector<Step>{
          [&](QWidget& choice) {
            auto* pieces = child<QCheckBox>(choice, QString());
            piecesShown = pieces->isVisible() && !pieces->isChecked();
            pieces->setChecked(true);
            QTest::mouseClick(child<QToolButton>(choice, QStringLiteral("Kreis")), Qt::LeftButton);
          },
          [&](QWidget& pie) {
            pieTitle = pie.windowTitle();
            save(pie, "pie_chart_article_pieces.png");
            pie.close();
          },
      });
      QTest::mouseClick(statistics, Qt::LeftButton);
      QTest::keyClick(&window, Qt::Key_Escape);
    }});
    openArticleForm(*app_, *pictures_, nullptr, ArticleFormMode::Edit, "Artikelbearbeitung", 0);
    QVERIFY(piecesShown);
    QCOMPARE(inner->done(), std::size_t(2));
    QCOMPARE(pieTitle, QStringLiteral("Verkaufszahlen"));
  }

  // The order pie of one order against its month.
  void theOrderPieComparesTheOrderWithItsPeriod() {
    chartKind() = 3;
    QStringList checked;
    QString title;
    ModalSequence modals({[&](QWidget& pie) {
      title = pie.windowTitle();
      checked = checkedEntries(pie);
      save(pie, "pie_chart_order.png");
      pie.close();
    }});
    showOrderPie(*app_, nullptr, 70); // the first order of December 2026
    QCOMPARE(title, QStringLiteral("Statistik (Auftrag)"));
    QCOMPARE(checked, QStringList{QStringLiteral("&Monatsumsatz")});
  }

  // "&Provisionsliste" closes the management dialog, asks the period and lists every
  // employee with the commission earned.
  void theCommissionListShowsEveryEmployeesCommission() {
    const std::int64_t meyer = addEmployee("Meyer", 1, "25.00", true);
    const std::int64_t schulz = addEmployee("Schulz", 2, "5", false);
    app_->records().closeAll();
    QString listTitle;
    ModalSequence modals({
        [&](QWidget& management) {
          QVERIFY(buttonCaptioned(management, QStringLiteral("&Provisionsliste"))->isEnabled());
          click(management, QStringLiteral("&Provisionsliste"));
        },
        [&](QWidget& period) {
          static_cast<QRadioButton*>(buttonCaptioned(period, QStringLiteral("dieses &Jahr")))->setChecked(true);
          click(period, QStringLiteral("&OK"));
        },
        [&](QWidget& list) {
          listTitle = list.windowTitle();
          save(list, "commission_list.png");
          QTest::keyClick(&list, Qt::Key_Escape);
        },
    });
    (*table_.find(command::Employees))();
    QCOMPARE(modals.done(), std::size_t(3));
    QCOMPARE(listTitle, QStringLiteral("Liste [1 Datensatz]"));
    // 2026: Meyer's twelve orders at 25.00 each (the cancelled one earns nothing); Schulz
    // 5 % of what his twelve orders' customer pays.
    QCOMPARE(QString::fromStdString(commissionOf(meyer)), QStringLiteral("300.00"));
    double base = 0;
    for (int month = 1; month <= 12; ++month)
      base += std::round((900 + 500 * std::sin((month - 3) * 3.14159 / 6) + 600) * 0.4);
    QCOMPARE(QString::fromStdString(commissionOf(schulz)), QString::number(base * 0.05, 'f', 2));
  }

  // "&Auftragsliste" of one employee: the order list window over the employee's orders,
  // printed with the employee order-list form while it is open; the order-list form is back
  // afterwards, also when the period is cancelled. An employee without orders gets
  // message 52.
  void theEmployeeOrderListSwapsTheListFormForItsTime() {
    addEmployee("Meyer", 1, "25.00", true);
    addEmployee("Schulz", 2, "5", false);
    addEmployee("Krause", 3, "10", false); // no orders
    app_->records().closeAll();
    Settings& settings = app_->settings();
    settings.forms[slot::OrderListForm] = "\\Auf_Lis.FOR";
    settings.forms[slot::EmployeeOrderListForm] = "\\AUFMIT.FOR";
    QString formWhileShown, listTitle;
    ModalSequence modals({
        [&](QWidget& management) { click(management, QStringLiteral("&Auftragsliste")); },
        [&](QWidget& period) {
          static_cast<QRadioButton*>(buttonCaptioned(period, QStringLiteral("dieses &Jahr")))->setChecked(true);
          click(period, QStringLiteral("&OK"));
        },
        [&](QWidget& list) {
          listTitle = list.windowTitle();
          formWhileShown = toQString(settings.forms[slot::OrderListForm]);
          save(list, "employee_order_list.png");
          QTest::keyClick(&list, Qt::Key_Escape);
        },
        [&](QWidget& management) { click(management, QStringLiteral("&Auftragsliste")); },
        [&](QWidget& period) { click(period, QStringLiteral("&Abbruch")); },
        [&](QWidget& management) {
          management.findChild<QListWidget*>()->setCurrentRow(2); // Krause
          click(management, QStringLiteral("&Auftragsliste"));
        },
        [&](QWidget& period) { click(period, QStringLiteral("&OK")); },
    });
    (*table_.find(command::Employees))();
    QCOMPARE(formWhileShown, QStringLiteral("\\AUFMIT.FOR"));
    QCOMPARE(listTitle, QStringLiteral("Auftragsliste [1 Auftrag]"));
    QCOMPARE(settings.forms[slot::OrderListForm], std::string("\\Auf_Lis.FOR"));
    (*table_.find(command::Employees))();
    QCOMPARE(settings.forms[slot::OrderListForm], std::string("\\Auf_Lis.FOR"));
    QVERIFY(desktop_->shown.empty());
    // An employee without orders: message 52, not a list of every order.
    (*table_.find(command::Employees))();
    QCOMPARE(modals.done(), std::size_t(7));
    QCOMPARE(desktop_->shown.size(), std::size_t(1));
    QVERIFY(desktop_->shownUtf8()[0].find("Keine Daten") != std::string::npos);
    QCOMPARE(settings.forms[slot::OrderListForm], std::string("\\Auf_Lis.FOR"));
  }
};

} // namespace bilvano

QTEST_MAIN(bilvano::StatisticsWindowsTest)
#include "statistics_windows_test.moc"
