// bilvano-cli records KIND: every record of a file as one JSON object per line.
#include <ostream>

#include "base/cp1252.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "cli/json_line.h"
#include "store/record_store.h"

namespace bilvano::cli {
namespace {

// Writes the records of one data file to the output stream, one JSON object per line. recordsVerb
// looks the argument up in kKinds, takes the single-user lock, opens the file under the entry's
// order family and passes each record to recordAsJson. That function walks the record's layout, so
// the field names and types come from there and not from this code.
struct Kind {
  const char* name;
  RecordFileId file;
  OrderFamily family;
};

// The order files share their ids between families: "orders", "subscriptions" and "purchases" all
// open OrderMain, and only the family tells them apart.
constexpr Kind kKinds[] = {
    {"customers", RecordFileId::Customers, OrderFamily::Orders},
    {"supplements", RecordFileId::Supplements, OrderFamily::Orders},
    {"addresses2", RecordFileId::SecondAddresses, OrderFamily::Orders},
    {"articles", RecordFileId::Articles, OrderFamily::Orders},
    {"direct", RecordFileId::DirectArticles, OrderFamily::Orders},
    {"stock", RecordFileId::Stock, OrderFamily::Orders},
    {"employees", RecordFileId::Employees, OrderFamily::Orders},
    {"orders", RecordFileId::OrderMain, OrderFamily::Orders},
    {"orders2", RecordFileId::OrderExtension, OrderFamily::Orders},
    {"subscriptions", RecordFileId::OrderMain, OrderFamily::Subscriptions},
    {"subscriptions2", RecordFileId::OrderExtension, OrderFamily::Subscriptions},
    {"purchases", RecordFileId::OrderMain, OrderFamily::Purchases},
    {"purchases2", RecordFileId::OrderExtension, OrderFamily::Purchases},
    {"positions", RecordFileId::LineItems, OrderFamily::Orders},
    {"partslists", RecordFileId::PartsLists, OrderFamily::Orders},
};

std::string recordAsJson(std::int64_t number, const Record& record) {
  JsonLine line;
  line.integer("record", number);
  for (const auto& field : record.layout().fields) {
    // Reserved fields are left out, so the object need not cover all bytes of the record.
    if (field.reserved) continue;
    switch (field.type) {
    case FieldType::Text: line.text(field.name, utf8FromCp1252(record.text(field.name))); break;
    case FieldType::Double: line.number(field.name, record.number(field.name)); break;
    default: line.integer(field.name, record.integer(field.name)); break;
    }
  }
  // Deleted records are printed too and can be told by this flag. Layouts without a deletion key
  // get no such entry.
  if (record.layout().deletionKey) line.boolean("deleted", record.isDeleted());
  return line.str();
}

} // namespace

int recordsVerb(Context& context) {
  if (context.arguments.size() != 1)
    return context.badInput("records erwartet genau eine Dateiart, z. B. records customers.");
  const Kind* kind = nullptr;
  for (const Kind& candidate : kKinds)
    if (context.arguments[0] == candidate.name) kind = &candidate;
  if (!kind) return context.badInput("Unbekannte Dateiart \"" + context.arguments[0] + "\".");

  // Works without an Application, so no configuration is written here.
  SingleUserLock lock(context.directories.program, context.desktop);
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;

  RecordStore store(context.directories.program, context.desktop);
  // Has to precede open(), which depends on the family for the order files.
  store.setOrderFamily(kind->family);
  RecordFile& file = store.open(kind->file);
  // One buffer serves the whole loop, and each read replaces the record before.
  Record record(*recordFileInfo(kind->file).layout);
  const std::int64_t count = file.count();
  for (std::int64_t n = 0; n < count; ++n) {
    file.read(n, record.bytes());
    context.out << recordAsJson(n, record) << '\n';
  }
  store.closeAll();
  return kExitOk;
}

} // namespace bilvano::cli
