/*
 * Checks how a status word, in which several bits can be set at once, is turned into one name and
 * matched against a filter text. Both lookups depend on precedence: the first matching rule or
 * code decides and the rest is ignored. The expected texts are UTF-8 literals, so they pass
 * through cp1252() before they are compared with or handed to the functions.
 */
#include "orders/order_status.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"

namespace bilvano {
namespace {

using namespace orderstatus;

TEST(StatusName, TheFirstMatchingRuleNamesTheStatus) {
  struct Case {
    std::uint16_t status;
    const char* name;
    const char* purchaseName;
  };
  // Precedence by example: with the invoice and two dunning bits set, the second letter gives the
  // name, but adding Closed turns it into "abgeschlossen". Purchases have names of their own and
  // an empty one where no purchase rule matches, even for bits that orders call "unbearbeitet".
  const Case cases[] = {
      {0, "unbearbeitet", "unbearbeitet"},
      {InvoicePrinted | FirstDunning | SecondDunning, "2. Mahnung gedruckt", "Bestellung gemahnt"},
      {InvoicePrinted | FirstDunning | SecondDunning | Closed, "abgeschlossen", "Bestellung erhalten"},
      {Cancelled | InvoicePrinted, "storniert", "Bestellung storniert"},
      {LawyersLetter | FifthDunning | FourthDunning | ThirdDunning, "Anwaltsbrief gedruckt", ""},
      {FifthDunning | FourthDunning, "5. Mahnung gedruckt", ""},
      {FourthDunning, "4. Mahnung gedruckt", ""},
      {ThirdDunning, "3. Mahnung gedruckt", ""},
      {InvoicePrinted | TurnoverAdded | StockBooked, "Rechnung gedruckt", "Bestellung gedruckt"},
      {CollectiveInvoice | DeliveryNotePrinted, "Sammelrechnung erstellt", ""},
      {DeliveryNotePrinted | QuotationPrinted, "Lieferschein gedruckt", "Angebot gedruckt"},
      {QuotationPrinted, "Angebot gedruckt", "Angebot gedruckt"},
      {StockBooked | TurnoverAdded | 0xC000, "unbearbeitet", ""}, // only bits without a name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(statusName(c.status), cp1252(c.name)) << c.status;
    EXPECT_EQ(orderFormStatusName(c.status, OrderFamily::Orders), cp1252(c.name)) << c.status;
    EXPECT_EQ(orderFormStatusName(c.status, OrderFamily::Subscriptions), cp1252(c.name)) << c.status;
    EXPECT_EQ(orderFormStatusName(c.status, OrderFamily::Purchases), cp1252(c.purchaseName)) << c.status;
  }
}

TEST(OrderStatusTest, StatusFiltersTakeTheFirstCodeFoundAndNoCodeTakesAll) {
  struct Case {
    const char* filter; // UTF-8
    std::uint16_t status;
    bool accepted;
  };
  // A code counts only with its leading blank. " UN" demands a status of exactly 0, so StockBooked
  // alone fails, while " AN" accepts a quotation that also has a delivery note.
  const Case cases[] = {
      {"AB UN", 0, true},
      {" UN", StockBooked, false},
      {" AN", QuotationPrinted | DeliveryNotePrinted, true},
      {" AN", InvoicePrinted, false},
      {" ST", Cancelled, true},
      {"AB SÄ", LawyersLetter | InvoicePrinted, true},
      {" SÄ", FifthDunning, false},
      {" UN ST", Cancelled, false}, // " UN" is looked for first
      {"AB", InvoicePrinted, true},
      {"", Cancelled, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(acceptedByStatusFilter(cp1252(c.filter), c.status), c.accepted) << c.filter << " " << c.status;
}

} // namespace
} // namespace bilvano
