/*
 * Tests moving the country between the PLZ and LAND fields of customer records, from the bottom
 * up. First come the two text functions, then convertCustomerFile on a file of fixed-length
 * records, and last convertForCountryField, which adds the question, the lock and the busy
 * pointer. Records are built in memory, written as raw bytes and read back from disk after the
 * conversion. ScriptedDesktop supplies the answers and records each message, so tests can also
 * prove that nothing was asked.
 */
#include "config/country_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "core/application.h"
#include "store/record.h"
#include "store/record_store.h"
#include "store/single_user_lock.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::ScriptedDesktop;
using testing::TempDir;
using testing::writeFile;

TEST(CountryConversion, SplitsTheCountryOffThePostalCode) {
  struct Case {
    const char* postalCode;
    CountryAndPostalCode expected;
  };
  // The trailing run of digits becomes the code, and what stands before it becomes the country,
  // less one hyphen and outer blanks. "D--80331" leaves "D--" in front of the digits, and dropping
  // one hyphen gives "D-".
  const Case cases[] = {
      {"D-80331", {"D", "80331"}},
      {"80331", {"", "80331"}},
      {"A-1010", {"A", "1010"}},
      {"  CH-8001 ", {"CH", "8001"}},
      {"D 80331", {"D", "80331"}},      // a blank instead of the hyphen
      {"D--80331", {"D-", "80331"}},    // only one hyphen goes
      {"12-345", {"12", "345"}},        // only the trailing run of digits is the code
      {"NL-1234AB", {"NL-1234AB", ""}}, // no trailing digits: all of it is the country
      {"", {"", ""}},
  };
  // The streamed postal code names the failing row, since all rows share this one line.
  for (const auto& c : cases) EXPECT_EQ(splitPostalCode(c.postalCode), c.expected) << c.postalCode;
}

TEST(CountryConversion, JoinsANonBlankCountryInFrontCutToTheField) {
  struct Case {
    const char* country;
    const char* postalCode;
    const char* expected;
  };
  // The country is trimmed before joining, and blanks alone count as no country, so no stray
  // hyphen appears. "CH-12345678" has 11 characters and loses its last one.
  const Case cases[] = {
      {"A", "1010", "A-1010"},
      {" D ", "80331", "D-80331"},
      {"", "80331", "80331"},
      {"   ", "80331", "80331"},
      {"CH", "12345678", "CH-1234567"}, // the postal-code field holds 10 characters
  };
  for (const auto& c : cases)
    EXPECT_EQ(joinPostalCode(c.country, c.postalCode), c.expected) << c.country << "/" << c.postalCode;
}

// The record is blanked first, so fields that are not set, such as LAND for a null country, hold
// blanks.
Record customer(const char* number, const char* postalCode, const char* country = nullptr) {
  Record record(layout::customer);
  record.fillWithBlanks();
  record.setText("NUMMER", number);
  record.setText("NAME", cp1252("Müller"));
  record.setText("PLZ", postalCode);
  if (country) record.setText("LAND", country);
  return record;
}

// Records follow each other without separators; customerAt relies on this to find them by their
// position.
std::string customerFile(std::initializer_list<Record> records) {
  std::string bytes;
  for (const Record& r : records) bytes += r.bytes();
  return bytes;
}

// Counts from 0 and reads the file afresh on each call, so it sees the state on disk. Record 2
// starts at twice the record length.
Record customerAt(const TempDir& dir, std::size_t n) {
  Record record(layout::customer);
  record.bytes() = readFile(dir / "Kunden.ARD").substr(n * layout::customer.length, layout::customer.length);
  return record;
}

TEST(CountryConversion, CustomerFileBothWaysSkipsDeletedRecords) {
  TempDir dir;
  ScriptedDesktop desktop;
  // Its postal code could be split like the others, so a conversion that failed to skip deleted
  // records would change its bytes.
  Record deleted = customer("5", "A-1010");
  deleted.markDeleted();
  writeFile(dir / "Kunden.ARD", customerFile({customer("1", "D-80331"), deleted, customer("3", "80331"),
                                              customer("4", "A-1010")}));
  const std::string deletedBytes = deleted.bytes();

  {
    RecordStore store(dir.text(), desktop);
    // Of four records the deleted one is left out. "80331" counts although it has no country to
    // split off.
    EXPECT_EQ(convertCustomerFile(store, true), 3);
  }
  struct Expected {
    std::size_t record;
    const char* country;
    const char* postalCode;
  };
  // The numbers are positions in the file, counted from 0; position 1 is the deleted record,
  // checked separately below.
  for (const Expected& e : {Expected{0, "D", "80331"}, Expected{2, "", "80331"}, Expected{3, "A", "1010"}}) {
    const Record r = customerAt(dir, e.record);
    EXPECT_EQ(r.text("LAND"), e.country) << e.record;
    EXPECT_EQ(r.text("PLZ"), e.postalCode) << e.record;
    EXPECT_EQ(r.text("NAME"), cp1252("Müller")); // nothing else is touched
  }
  EXPECT_EQ(customerAt(dir, 1).bytes(), deletedBytes);

  {
    RecordStore store(dir.text(), desktop);
    EXPECT_EQ(convertCustomerFile(store, false), 2); // "80331" has no country to put back
  }
  for (const Expected& e : {Expected{0, "D", "D-80331"}, Expected{2, "", "80331"}, Expected{3, "A", "A-1010"}}) {
    const Record r = customerAt(dir, e.record);
    EXPECT_EQ(r.text("LAND"), e.country) << e.record; // the country field stays as it is
    EXPECT_EQ(r.text("PLZ"), e.postalCode) << e.record;
  }
  EXPECT_EQ(customerAt(dir, 1).bytes(), deletedBytes);
  EXPECT_TRUE(desktop.shown.empty());
}

class CountrySwitch : public ::testing::Test {
protected:
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock{{16, 12, 2026}};
  // Declared last because it is handed the directory, desktop and clock above: members are built
  // in this order and destroyed in reverse, so those three outlive it.
  Application app{Directories{dir.text(), dir.text(), "", false}, desktop, clock};

  void SetUp() override { app.start(); }
};

TEST_F(CountrySwitch, EmptyOrMissingCustomerFileAsksNothingAndCreatesNothing) {
  std::filesystem::remove(dir / "Kunden.ARD"); // start-up opened the file set
  // The fourth argument gives the direction, true to split the country off and false to join it on
  // again. The fifth says that the user has already confirmed, which suppresses the question.
  auto result = convertForCountryField(app.desktop(), app.lock(), app.directories().program, true, false);
  EXPECT_FALSE(result.asked);
  EXPECT_EQ(result.converted, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "Kunden.ARD"));

  // An existing file of zero length is treated like an absent one: there is nothing to convert, so
  // nothing is asked.
  writeFile(dir / "Kunden.ARD", "");
  result = convertForCountryField(app.desktop(), app.lock(), app.directories().program, true, false);
  EXPECT_FALSE(result.asked);
  EXPECT_TRUE(desktop.shown.empty());
  EXPECT_FALSE(app.lock().held());
}

TEST_F(CountrySwitch, Message59DecidesAndTheBusyPointerShowsTheConversion) {
  writeFile(dir / "Kunden.ARD", customerFile({customer("1", "A-1010")}));
  const std::string before = readFile(dir / "Kunden.ARD");

  // Answers are button numbers, so 2 picks the second button. Declining must leave the file and
  // the pointer alone.
  desktop.answers = {2}; // "Nein"
  auto result = convertForCountryField(app.desktop(), app.lock(), app.directories().program, true, false);
  EXPECT_TRUE(result.asked && result.declined);
  // ASSERT stops the test here, because the lines below index the first message.
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text, messageText(59));
  EXPECT_EQ(desktop.shown[0].buttons, ButtonSet::YesNo);
  EXPECT_EQ(readFile(dir / "Kunden.ARD"), before);
  EXPECT_EQ(desktop.busyChanges, 0);

  desktop.answers = {1}; // "Ja"
  result = convertForCountryField(app.desktop(), app.lock(), app.directories().program, true, false);
  EXPECT_EQ(result.converted, 1);
  EXPECT_EQ(customerAt(dir, 0).text("LAND"), "A");
  // One change switches the pointer on and one switches it off.
  EXPECT_EQ(desktop.busyChanges, 2);
  EXPECT_FALSE(desktop.busy);
  EXPECT_FALSE(app.lock().held()); // taken for the conversion only

  // Already confirmed (bilvano-cli): no question.
  desktop.shown.clear();
  result = convertForCountryField(app.desktop(), app.lock(), app.directories().program, false, true);
  EXPECT_FALSE(result.asked);
  EXPECT_TRUE(desktop.shown.empty());
  // The first conversion left "A" and "1010" in separate fields; the opposite direction joins them
  // again.
  EXPECT_EQ(customerAt(dir, 0).text("PLZ"), "A-1010");
}

TEST_F(CountrySwitch, LockHeldByAnotherProgramRefusesWithMessage62AndAHeldLockIsKept) {
  writeFile(dir / "Kunden.ARD", customerFile({customer("1", "A-1010")}));
  const std::string before = readFile(dir / "Kunden.ARD");
  {
    // The second lock gets a desktop of its own, so that messages shown there do not mix with
    // those counted below.
    ScriptedDesktop other;
    SingleUserLock elsewhere(dir.text(), other);
    ASSERT_TRUE(elsewhere.acquire());
    // Confirmed in advance, so message 62 is the only one that can appear.
    const auto result = convertForCountryField(app.desktop(), app.lock(), app.directories().program, true, true);
    EXPECT_TRUE(result.locked);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, messageText(62));
    EXPECT_EQ(readFile(dir / "Kunden.ARD"), before);
  }
  // Inside a command the application holds the lock already; it still holds it afterwards.
  ASSERT_TRUE(app.lock().acquire());
  // The competing lock went out of scope with the block above. The refused attempt changed
  // nothing, so the record is still there to be converted.
  EXPECT_EQ(convertForCountryField(app.desktop(), app.lock(), app.directories().program, true, true).converted, 1);
  EXPECT_TRUE(app.lock().held());
  app.lock().release();
}

TEST_F(CountrySwitch, UnreadableCustomerFileIsAFailure) {
  std::filesystem::remove(dir / "Kunden.ARD");
  // A directory under the file's name exists but cannot be read as a customer file, which sets it
  // apart from the harmless case of an absent file.
  std::filesystem::create_directory(dir / "Kunden.ARD");
  EXPECT_THROW(convertForCountryField(app.desktop(), app.lock(), app.directories().program, true, true), Failure);
  // The exception must not leave the lock taken or the pointer busy.
  EXPECT_FALSE(app.lock().held());
  EXPECT_FALSE(desktop.busy);
}

} // namespace
} // namespace bilvano
