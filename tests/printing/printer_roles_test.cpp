/*
 * Checks the printer settings kept per role and the table of document prints. Copy counts are
 * limited both when read and when stored, and a role's printer name and device block change
 * together. The print table is tested by looking up its own names again.
 */
#include "printing/printer_roles.h"

#include <gtest/gtest.h>

#include "printing/document_prints.h"

namespace bilvano {
namespace {

TEST(PrinterRoles, CopiesAreKeptWithinOneToNinetyNine) {
  struct Case {
    const char* typed;
    int copies;
  };
  // Text without a usable number gives 1, and larger values stop at 99. "7,9" is cut to 7, while
  // "1e9" is read with its exponent and so ends at 99.
  const Case cases[] = {{"0", 1}, {"abc", 1}, {"", 1}, {"-3", 1}, {"2", 2}, {"99", 99}, {"150", 99}, {"7,9", 7}, {"1e9", 99}};
  for (const Case& c : cases) EXPECT_EQ(copiesFromText(c.typed), c.copies) << c.typed;

  Settings settings;
  // The Standard role's count lies three bytes after the Label role's, which is the first.
  settings.bytes[settingsbyte::FirstRoleCopyCount + 3] = 0; // a damaged byte
  EXPECT_EQ(roleCopies(settings, PrinterRole::Standard), 1);
  setRoleCopies(settings, PrinterRole::Label, 250);
  EXPECT_EQ(settings.bytes[settingsbyte::FirstRoleCopyCount], 99);
}

TEST(PrinterRoles, APrinterNameIsStoredInTheRolesNamesBlock) {
  Settings settings;
  EXPECT_FALSE(rolePrinterName(settings, PrinterRole::Envelope));
  settings.printers[1].device = std::string("old device block");
  setRolePrinterName(settings, PrinterRole::Envelope, "Laser_Buero");
  EXPECT_EQ(rolePrinterName(settings, PrinterRole::Envelope), "Laser_Buero");
  EXPECT_FALSE(settings.printers[1].device); // it belonged to the printer before
  EXPECT_FALSE(rolePrinterName(settings, PrinterRole::Standard));
  // An empty name removes the whole names block instead of storing an empty one.
  setRolePrinterName(settings, PrinterRole::Envelope, "");
  EXPECT_FALSE(settings.printers[1].names);
  // A damaged block names no printer.
  settings.printers[3].names = std::string("\x08\x00\xFF\x7F", 4);
  EXPECT_FALSE(rolePrinterName(settings, PrinterRole::Standard));
}

TEST(DocumentPrints, EveryVerbNameFindsItsPrint) {
  for (const DocumentPrint& print : documentPrints()) {
    if (print.id == DocumentPrintId::OwnForm) continue;
    // This fails as well if two prints share a verb name, since one of them would then find the
    // other's id.
    EXPECT_EQ(documentPrintByVerbName(print.verbName), print.id) << print.verbName;
  }
  EXPECT_FALSE(documentPrintByVerbName("letter"));
  EXPECT_EQ(documentPrint(DocumentPrintId::PaymentSlip).role, PrinterRole::Form);
}

} // namespace
} // namespace bilvano
