// The line chart's buckets and data file, and the pies.
#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "config/configuration_file.h"
#include "stats/line_chart.h"
#include "stats/pie_chart.h"
#include "support/record_builders.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

// Gives the zero-based bucket a date falls into, or nullopt when the date lies outside the period
// that kind and reference span.
std::optional<int> bucket(LineKind kind, const char* reference, const char* date) {
  return LineBuckets(kind, reference).of(date);
}

TEST(LineBucketsTest, EachKindsBuckets) {
  // 36 months: the two years before the reference year and that year.
  EXPECT_EQ(bucket(LineKind::ThreeYears, "10.02.1995", "05.01.1993"), 0);
  // December 1995 is two years and eleven months after the first bucket: 2 * 12 + 11 = 35.
  EXPECT_EQ(bucket(LineKind::ThreeYears, "10.02.1995", "05.12.1995"), 35);
  EXPECT_EQ(bucket(LineKind::ThreeYears, "10.02.1995", "31.12.1992"), std::nullopt);
  EXPECT_EQ(bucket(LineKind::ThreeYears, "10.02.1995", "01.01.1996"), std::nullopt);
  EXPECT_EQ(bucket(LineKind::Year, "10.02.1995", "10.07.1995"), 6);
  EXPECT_EQ(bucket(LineKind::Year, "10.02.1995", "10.07.1994"), std::nullopt);
  // The quarter with the month before it: December of the year before for the first.
  EXPECT_EQ(bucket(LineKind::Quarter, "10.02.1995", "24.12.1994"), 0);
  // March is the last of the four buckets: December 0, January 1, February 2, March 3.
  EXPECT_EQ(bucket(LineKind::Quarter, "10.02.1995", "31.03.1995"), 3);
  EXPECT_EQ(bucket(LineKind::Quarter, "10.02.1995", "15.01.1994"), std::nullopt);
  EXPECT_EQ(bucket(LineKind::Quarter, "10.02.1995", "15.12.1996"), std::nullopt);
  // August lies in the third quarter, so the buckets run from June to September.
  EXPECT_EQ(bucket(LineKind::Quarter, "10.08.1995", "15.06.1995"), 0);
  // Days are numbered from 0, so the 28th falls into bucket 27.
  EXPECT_EQ(bucket(LineKind::Month, "10.02.1995", "28.02.1995"), 27);
  EXPECT_EQ(bucket(LineKind::Month, "10.02.1995", "10.03.1995"), std::nullopt);
  // A date with a month that is none of the twelve falls in no bucket.
  EXPECT_EQ(bucket(LineKind::Year, "10.02.2026", "15.13.2026"), std::nullopt);
  EXPECT_EQ(bucket(LineKind::ThreeYears, "10.02.2026", "15.00.2026"), std::nullopt);
}

TEST(LineBucketsTest, ALeapYearFebruaryHas29Days) {
  EXPECT_EQ(LineBuckets(LineKind::Month, "10.02.2024").count(), 29);
  EXPECT_EQ(bucket(LineKind::Month, "10.02.2024", "29.02.2024"), 28);
  EXPECT_EQ(LineBuckets(LineKind::Month, "10.02.2026").count(), 28);
  EXPECT_EQ(bucket(LineKind::Month, "10.02.2026", "29.02.2026"), std::nullopt);
  // The label count of the Month and Year kinds is negative, its size being the number of buckets;
  // for Quarter it is positive.
  EXPECT_EQ(LineBuckets(LineKind::Month, "10.02.2024").labelCount(), -29);
}

TEST(LineBucketsTest, Labels) {
  const std::vector<std::string> years = LineBuckets(LineKind::ThreeYears, "10.02.1995").labels();
  // One label for four months: label 1 stands for month 4, May 1993, and label 8 for month 32,
  // September 1995.
  ASSERT_EQ(years.size(), 9u);
  EXPECT_EQ(years[0], "Jan.1993");
  EXPECT_EQ(years[1], "Mai 1993");
  EXPECT_EQ(years[8], "Sep.1995");
  EXPECT_EQ(LineBuckets(LineKind::Year, "10.02.1995").labels()[2], "M\xE4rz");
  EXPECT_EQ(LineBuckets(LineKind::Year, "10.02.1995").labelCount(), -12);
  const std::vector<std::string> quarter = LineBuckets(LineKind::Quarter, "10.02.1995").labels();
  EXPECT_EQ(quarter, (std::vector<std::string>{"Dezember", "Januar", "Februar", "M\xE4rz"}));
  EXPECT_EQ(LineBuckets(LineKind::Quarter, "10.02.1995").labelCount(), 4);
}

TEST(LineBucketsTest, TheDayTableKindAndTheMenu) {
  EXPECT_EQ(lineKindOf(0), LineKind::ThreeYears);
  EXPECT_EQ(lineKindOf(3), LineKind::Month);
  // Values past the last kind fall back to Month.
  EXPECT_EQ(lineKindOf(4), LineKind::Month);
  EXPECT_EQ(lineKindOf(200), LineKind::Month);
}

TEST(LineBucketsTest, ValueLabelsFromTheLargestDownToZero) {
  // Seven labels span six equal steps, here 600 / 6 = 100.
  EXPECT_EQ(valueLabels(600), (std::vector<std::string>{"600.00", "500.00", "400.00", "300.00", "200.00", "100.00",
                                                        "0.00"}));
  EXPECT_EQ(valueLabels(0), std::vector<std::string>(7, "0.00"));
}

class LineDataTest : public ::testing::Test {
protected:
  LineDataTest() { applyDefaults(settings, dir.text(), {10, 2, 1995}); }

  // Appends an order and then rewrites its main record, since the date, amounts and status are set
  // here. The default status 0x80 makes the order count as invoiced; with 0 it is left out.
  void order(const std::string& date, double amount, std::uint16_t status = 0x80) {
    const std::int64_t n = testing::appendOrder(store, 0, "1", {});
    Record record(layout::order);
    RecordFile& orders = store.open(RecordFileId::OrderMain);
    orders.read(n, record.bytes());
    record.setText("DATUM", date);
    record.setNumber("OFFEN", amount);
    record.setNumber("BEGLICHEN", 0);
    record.setInteger("STATUS", status);
    orders.write(n, record.bytes());
  }

  // Closes the files first, so that the evaluation opens them itself after the orders were
  // written.
  LineData data(LineKind kind, const char* reference) {
    store.closeAll();
    return lineData(store, settings, TurnoverSubject::Business, -1, reference, kind);
  }

  // The order of these members matters: store is built from dir and desktop, which therefore come
  // first and outlive it.
  testing::TempDir dir;
  testing::ScriptedDesktop desktop;
  Settings settings;
  RecordStore store{dir.text(), desktop};
};

TEST_F(LineDataTest, EachOrderCountsInAtMostOneBucket) {
  order("10.02.1995", 100);
  order("11.02.1995", 20);
  order("24.12.1994", 30);
  order("15.01.1994", 1000);   // outside the quarter
  order("15.13.1995", 5000);   // no month
  order("10.02.1995", 7, 0);   // not invoiced
  // December holds 30, January nothing, February 100 + 20 and March nothing; the axis starts at
  // the largest value, 120.
  const LineData quarter = data(LineKind::Quarter, "10.02.1995");
  EXPECT_EQ(quarter.n, 4);
  EXPECT_EQ(quarter.values, (std::vector<double>{30, 0, 120, 0}));
  EXPECT_EQ(quarter.axis.front(), "120.00");
  const LineData days = data(LineKind::Month, "10.02.1995");
  EXPECT_EQ(days.n, 28);
  EXPECT_EQ(days.m, -28);
  EXPECT_EQ(days.values[9], 100);
  EXPECT_EQ(days.values[10], 20);
  // Over three years January 1994 counts too: 100 + 20 + 30 + 1000 = 1150, still without the order
  // in month 13 and the one not invoiced.
  double sum = 0;
  for (const double value : data(LineKind::ThreeYears, "10.02.1995").values) sum += value;
  EXPECT_EQ(sum, 1150);
}

TEST_F(LineDataTest, WithoutCountedOrdersEveryValueIsZero) {
  for (const LineKind kind : {LineKind::ThreeYears, LineKind::Year, LineKind::Quarter, LineKind::Month}) {
    const LineData empty = data(kind, "10.02.1995");
    EXPECT_EQ(empty.values, std::vector<double>(static_cast<std::size_t>(empty.n), 0.0));
    EXPECT_EQ(empty.axis, std::vector<std::string>(7, "0.00"));
  }
}

TEST_F(LineDataTest, TheLineFileReadsBackAsWritten) {
  order("10.02.1995", 1234.5);
  const LineData written = data(LineKind::Year, "10.02.1995");
  const auto path = lineFilePath(dir.text());
  writeLineFile(path, written);
  const std::string text = readWholeFile(path);
  // The file holds one entry per line: the count, the label count, the labels, the number of axis
  // labels, the axis labels and last the values. The second axis label is 1234.5 * 5 / 6 =
  // 1028.75; axis labels are padded to two decimals, values are not.
  EXPECT_EQ(text.substr(0, 21), "12\r\n-12\r\nJanuar\r\nFebr");
  EXPECT_NE(text.find("\r\n7\r\n1234.50\r\n1028.75\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n0\r\n1234.5\r\n0\r\n"), std::string::npos);
  const std::optional<LineData> read = readLineFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->n, 12);
  EXPECT_EQ(read->m, -12);
  EXPECT_EQ(read->labels, written.labels);
  EXPECT_EQ(read->axis, written.axis);
  EXPECT_EQ(read->values, written.values);
}

TEST_F(LineDataTest, AMissingOrDamagedLineFileReadsAsNone) {
  const auto path = lineFilePath(dir.text());
  EXPECT_FALSE(readLineFile(path));
  // In turn: nothing, an end after the first number, no number, fewer labels than announced, a
  // huge count with almost nothing behind it, and an axis announced as seven lines that do not
  // follow.
  for (const char* damaged : {"", "12\r\n", "abc\r\n", "3\r\n-2\r\nA\r\n", "999999999\r\n1\r\n", "2\r\n0\r\n7\r\n"}) {
    replaceFileAtomically(path, damaged);
    EXPECT_FALSE(readLineFile(path)) << damaged;
  }
}

TEST(PieChartTest, KindsOfTheSettingsByte) {
  EXPECT_EQ(pieKindOf(0), 1); // the whole turnover is no comparison: the year
  EXPECT_EQ(pieKindOf(4), 4);
  EXPECT_EQ(pieKindOf(9), 4);
  // A single order can be compared with the whole turnover, so 0 stays 0 here.
  EXPECT_EQ(orderPieKindOf(0), 0);
  EXPECT_EQ(pieKindCaption(3), "&Monatsumsatz");
}

TEST(PieChartTest, LegendAndSlice) {
  PeriodSums sums;
  sums.total = 1000;
  sums.year = 250;
  sums.day = 0;
  const PieChart year = turnoverPie(TurnoverSubject::Business, sums, 1, "EUR");
  EXPECT_EQ(year.title, "Umsatzstatistik");
  EXPECT_EQ(year.legend, (std::vector<std::string>{"Gesamtumsatz = 1000.00 EUR", "Jahresumsatz = 250.00 EUR"}));
  EXPECT_DOUBLE_EQ(year.degrees, 90);
  const PieChart pieces = turnoverPie(TurnoverSubject::ArticleQuantities, sums, 4, "Stk");
  EXPECT_EQ(pieces.title, "Verkaufszahlen");
  EXPECT_EQ(pieces.legend, (std::vector<std::string>{"Gesamtverkaufszahl = 1000.00 Stk", "Tagesverkaufszahl = 0.00 Stk"}));
  EXPECT_DOUBLE_EQ(pieces.degrees, 1); // an empty day still shows a slice
  // With all sums at zero there is nothing to divide by, and the smallest slice of one degree is
  // shown.
  EXPECT_DOUBLE_EQ(turnoverPie(TurnoverSubject::Business, PeriodSums{}, 2, "EUR").degrees, 1);
}

TEST(PieChartTest, AnOrderWorthMoreThanItsPeriodFillsTheDiskOnce) {
  PeriodSums sums;
  sums.total = 5000;
  sums.month = 100;
  const PieChart month = orderPie(sums, 3, 737.25, "EUR");
  EXPECT_EQ(month.title, "Statistik (Auftrag)");
  // 737.25 / 100 * 360 would be 2654.1 degrees; the slice is capped while the legend keeps the
  // real amounts.
  EXPECT_DOUBLE_EQ(month.degrees, 360);
  EXPECT_EQ(month.legend, (std::vector<std::string>{"Monatsumsatz = 100.00 EUR", "Auftragsumsatz = 737.25 EUR"}));
  // Kind 0 compares with the total: 500 / 5000 * 360 = 36.
  EXPECT_DOUBLE_EQ(orderPie(sums, 0, 500, "EUR").degrees, 36);
}

} // namespace
} // namespace bilvano
