/*
 * Pins the binary shape of the records: where fields lie, how long each record is, and which bytes
 * the setters leave behind. The layout tests walk the field tables themselves, while the Record
 * tests write through the named setters and then look at the raw bytes as well as at the values
 * read back. Looking at both sides matters, because a setter and getter that were wrong in the
 * same way would still agree with each other.
 */
#include "store/record_layout.h"

#include <gtest/gtest.h>

#include "store/record.h"

namespace bilvano {
namespace {

// Every field lies inside its record, fields never overlap, and each type has its width.
TEST(RecordLayout, FieldsFitTheirRecordsWithoutOverlap) {
  for (const RecordLayout* layout : allLayouts()) {
    // Holds the end of the previous field, so the fields must be listed by rising offset. Gaps
    // between them are allowed.
    std::size_t end = 0;
    for (const auto& field : layout->fields) {
      SCOPED_TRACE(std::string(layout->kind) + "." + field.name);
      EXPECT_GE(field.offset, end);
      end = field.offset + field.width;
      EXPECT_LE(end, layout->length);
      switch (field.type) {
      case FieldType::Int8: EXPECT_EQ(field.width, 1u); break;
      case FieldType::Int16: EXPECT_EQ(field.width, 2u); break;
      case FieldType::Int32: EXPECT_EQ(field.width, 4u); break;
      case FieldType::Double: EXPECT_EQ(field.width, 8u); break;
      case FieldType::Text: EXPECT_GE(field.width, 1u); break;
      }
    }
  }
}

// Records lie back to back in their files, so a changed length would misplace each record after
// the first in existing data.
TEST(RecordLayout, RecordLengthsOfTheFileSet) {
  EXPECT_EQ(layout::customer.length, 542u);
  EXPECT_EQ(layout::supplement.length, 156u);
  EXPECT_EQ(layout::secondAddress.length, 468u);
  EXPECT_EQ(layout::article.length, 318u);
  EXPECT_EQ(layout::stock.length, 193u);
  EXPECT_EQ(layout::employee.length, 627u);
  EXPECT_EQ(layout::order.length, 373u);
  EXPECT_EQ(layout::orderExtension.length, 167u);
  EXPECT_EQ(layout::lineItem.length, 36u);
  EXPECT_EQ(layout::company.length, 458u);
}

TEST(Record, TextFieldsKeepTheNulRuleAndTheBytesBehindIt) {
  Record customer(layout::customer);
  customer.fillWithBlanks();
  const auto& plz = *findField(layout::customer, "PLZ"); // 10 bytes at 248

  customer.setText("PLZ", "123456789"); // W - 1: NUL in the last byte
  EXPECT_EQ(customer.bytes()[plz.offset + 9], '\0');
  EXPECT_EQ(customer.text("PLZ"), "123456789");

  customer.setText("PLZ", "1234567890"); // exactly W: no NUL, reads back whole
  EXPECT_EQ(customer.bytes().substr(plz.offset, 10), "1234567890");
  EXPECT_EQ(customer.text("PLZ"), "1234567890");
  EXPECT_EQ(customer.bytes()[plz.offset + 10], ' '); // the next field is untouched

  customer.setText("PLZ", "12345678901"); // longer: cut to W
  EXPECT_EQ(customer.text("PLZ"), "1234567890");

  customer.setText("PLZ", "42"); // shorter: one NUL, the old bytes after it stay
  // The literal is split because "\045" would be read as one octal escape. Bytes 3 to 9 still hold
  // "4567890" from the earlier "1234567890".
  EXPECT_EQ(customer.bytes().substr(plz.offset, 10), std::string("42\0" "4567890", 10));
  EXPECT_EQ(customer.text("PLZ"), "42");

  customer.setText("ORT", "Bonn   "); // readers drop trailing blanks
  EXPECT_EQ(customer.text("ORT"), "Bonn");
}

TEST(Record, NumbersAreLittleEndian) {
  Record stock(layout::stock);
  stock.setInteger("LIEFERANT", -1);
  stock.setNumber("BESTAND", 12.5);
  stock.setInteger("LAGERFLAGS", 0x0102);
  EXPECT_EQ(stock.bytes().substr(0, 4), std::string("\xFF\xFF\xFF\xFF", 4));
  // 12.5 is 0x4029000000000000 as an IEEE double, so its low zero bytes come first and 0x40 last.
  EXPECT_EQ(stock.bytes().substr(4, 8), std::string("\0\0\0\0\0\0\x29\x40", 8));
  // These are the last two bytes of the 193-byte record.
  EXPECT_EQ(stock.bytes().substr(191, 2), std::string("\x02\x01", 2));
  EXPECT_EQ(stock.integer("LIEFERANT"), -1);
  EXPECT_EQ(stock.number("BESTAND"), 12.5);

  Record supplement(layout::supplement);
  supplement.setInteger("RABATT", -3);
  EXPECT_EQ(supplement.integer("RABATT"), -3);
}

TEST(Record, DeletionMarkerLivesInTheKeyField) {
  Record order(layout::order);
  order.fillWithBlanks();
  order.setText("NUMMER", "17");
  EXPECT_FALSE(order.isDeleted());
  order.markDeleted();
  EXPECT_TRUE(order.isDeleted());
  // The marker and its NUL take 13 bytes from the key's offset 4 and replace the "17".
  EXPECT_EQ(order.bytes().substr(4, 13), std::string("**gel\xF6scht**\0", 13));

  Record item(layout::lineItem); // no key field: never counts as deleted
  item.markDeleted();
  EXPECT_FALSE(item.isDeleted());
}

// An unknown name and a getter that does not fit the field's type both throw, instead of returning
// a default value.
TEST(Record, WrongFieldNameOrTypeIsAProgrammingError) {
  Record customer(layout::customer);
  EXPECT_THROW(customer.text("NOSUCH"), std::logic_error);
  EXPECT_THROW(customer.number("NAME"), std::logic_error);
}

} // namespace
} // namespace bilvano
