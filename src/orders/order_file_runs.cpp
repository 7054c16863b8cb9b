#include "orders/order_file_runs.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "orders/order_status.h"
#include "store/field_codec.h"
#include "store/mapped_records.h"
#include "store/position_chain.h"
#include "store/replacement_set.h"

namespace bilvano {
namespace {

constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;

struct SortEntry {
  std::string text;
  double number = 0;
  std::int64_t oldNumber = 0;
};

// "DD.MM.YYYY" sorts as "YYYYMMDD".
std::string dateKey(std::string_view stored) {
  const std::string date(trim(stored));
  if (date.size() < 10) return date;
  return date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2);
}

std::string keyText(const Record& order, const std::string& key) {
  if (key == "STATUS") return statusName(static_cast<std::uint16_t>(order.integer("STATUS")));
  if (key == "BESTELLDATUM" || key == "DATUM") return dateKey(order.text(key));
  if (key == "OFFEN" || key == "BEGLICHEN") return formatAmount(order.number(key), 2);
  return order.text(key);
}

// Writes records into a replacement in large pieces.
class BufferedWriter {
public:
  explicit BufferedWriter(FileReplacement& file) : file_(file) { buffer_.reserve(kWriteBuffer); }
  void add(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= kWriteBuffer) flush();
  }
  void flush() {
    if (!buffer_.empty()) file_.write(buffer_);
    buffer_.clear();
  }

private:
  FileReplacement& file_;
  std::string buffer_;
};

// One run over the order pair of a family.
class OrderPairRun {
public:
  OrderPairRun(SortEnvironment& env, OrderFamily family)
      : env_(env), store_(env.programDirectory, env.desktop),
        changes_(store_.pathOf(RecordFileId::Customers).parent_path(), env.stepHook) {
    store_.setOrderFamily(family);
  }

  RecordStore& store() { return store_; }
  std::int64_t count() { return store_.open(RecordFileId::OrderMain).count(); }

  // Room for the new main and extension files beside the old ones.
  bool enoughSpace() {
    std::error_code error;
    std::uintmax_t bytes = 0;
    for (auto id : {RecordFileId::OrderMain, RecordFileId::OrderExtension}) {
      const auto size = std::filesystem::file_size(store_.pathOf(id), error);
      bytes += error ? 0 : size;
    }
    const auto space = std::filesystem::space(store_.pathOf(RecordFileId::OrderMain).parent_path(), error);
    if (!error && bytes < space.available) return true;
    showMessage(env_.desktop, 60, ButtonSet::Abort);
    return false;
  }

  // Hands every order to `visit(n, record)` under the progress window. False when cancelled.
  template <typename Visit>
  bool readOrders(Visit visit) {
    main_.emplace(store_.open(RecordFileId::OrderMain));
    extension_.emplace(store_.open(RecordFileId::OrderExtension));
    env_.progress.open(cp1252("Einlesen der Datenbank..."));
    Record order(layout::order);
    const std::int64_t n = main_->count();
    for (std::int64_t i = 0; i < n; ++i) {
      env_.progress.show(static_cast<double>(i), static_cast<double>(n - 1));
      if (env_.progress.cancelRequested()) return false;
      order.bytes().assign(main_->record(i));
      visit(i, order);
    }
    return true;
  }

  // Writes the orders `kept` (old record numbers) as the new pair, in this order. False
  // when cancelled.
  bool writeKept(const std::vector<std::int64_t>& kept) {
    env_.progress.setTitle(cp1252("Speichern der sortierten Datenbank ..."));
    FileReplacement& mainFile = changes_.add(store_.pathOf(RecordFileId::OrderMain));
    FileReplacement& extensionFile = changes_.add(store_.pathOf(RecordFileId::OrderExtension));
    BufferedWriter mainOut(mainFile), extensionOut(extensionFile);
    const Record fresh = freshOrderExtension();
    const auto k = static_cast<std::int64_t>(kept.size());
    for (std::int64_t j = 0; j < k; ++j) {
      env_.progress.show(static_cast<double>(j), static_cast<double>(k - 1));
      if (env_.progress.cancelRequested()) return false;
      const std::int64_t old = kept[static_cast<std::size_t>(j)];
      mainOut.add(main_->record(old));
      // The order pair is opened with a lagging extension filled up; this only guards.
      extensionOut.add(old < extension_->count() ? extension_->record(old) : std::string_view(fresh.bytes()));
    }
    mainOut.flush();
    extensionOut.flush();
    return true;
  }

  // Both new files take their place together.
  void commit() {
    main_.reset();
    extension_.reset();
    store_.closeAll();
    changes_.commit();
  }

  void discard() { changes_.discard(); }

private:
  SortEnvironment& env_;
  RecordStore store_;
  ReplacementSet changes_;
  std::optional<MappedRecords> main_;
  std::optional<MappedRecords> extension_;
};

struct CloseProgress {
  WorkProgress& progress;
  ~CloseProgress() { progress.close(); }
};

// The common frame of both runs: empty file, space, reading, writing, the switch, and
// message 61 for a failure on the way. `select` reads the orders and returns the kept
// ones in their new order (nullopt when cancelled).
template <typename Select, typename After>
SortResult runOnOrderPair(SortEnvironment& env, OrderFamily family, Select select, After after) {
  OrderPairRun run(env, family);
  try {
    if (run.count() == 0) return SortResult::EmptyFile;
    if (!run.enoughSpace()) return SortResult::NotEnoughSpace;
    CloseProgress closing{env.progress};
    const std::optional<std::vector<std::int64_t>> kept = select(run);
    if (!kept || !run.writeKept(*kept)) return SortResult::Cancelled;
    run.commit();
  } catch (const Failure&) {
    // Before the journal nothing has changed; after it the next open finishes the switch.
    run.discard();
    showMessage(env.desktop, 61, ButtonSet::Abort);
    return SortResult::Failed;
  }
  after(run.store());
  return SortResult::Sorted;
}

} // namespace

const std::vector<std::string>& orderSortKeys() {
  static const std::vector<std::string> keys = {"NUMMER",    "STATUS",     "BESTELLART", "VERSANDART",
                                                "BESTELLDATUM", "DATUM",   "OFFEN",      "BEGLICHEN",
                                                "BEMERKUNG1", "BEMERKUNG2", "BEMERKUNG3", "BEMERKUNG4"};
  return keys;
}

bool isEmptyOrder(const Record& order) {
  return order.number("POSITION") == -1 && order.integer("STATUS") == 0 && order.number("OFFEN") == 0 &&
         order.number("BEGLICHEN") == 0;
}

bool removedByMaintenance(const Record& order, const MaintenanceChoice& choice) {
  namespace st = orderstatus;
  const auto status = static_cast<std::uint16_t>(order.integer("STATUS"));
  const bool invoiced = status & st::InvoicePrinted;
  if (choice.empty && (order.isDeleted() || isEmptyOrder(order))) return true;
  if (choice.cancelled && (status & st::Cancelled)) return true;
  if (choice.collective && (status & st::CollectiveInvoice) && !invoiced) return true;
  // A quotation that went on to a delivery note or a stock booking is an order in work.
  if (choice.quotation && (status & st::QuotationPrinted) && !invoiced &&
      !(status & (st::DeliveryNotePrinted | st::StockBooked)))
    return true;
  return false;
}

SortResult sortOrders(SortEnvironment& env, OrderFamily family, const SortRequest& request) {
  const auto& keys = orderSortKeys();
  if (std::find(keys.begin(), keys.end(), request.keyField) == keys.end()) return SortResult::UnknownKey;
  return runOnOrderPair(
      env, family,
      [&](OrderPairRun& run) -> std::optional<std::vector<std::int64_t>> {
        std::vector<SortEntry> entries;
        const bool read = run.readOrders([&](std::int64_t n, const Record& order) {
          if (order.isDeleted() || isEmptyOrder(order)) return;
          SortEntry entry;
          entry.text = keyText(order, request.keyField);
          entry.number = numericValue(entry.text);
          entry.oldNumber = n;
          entries.push_back(std::move(entry));
        });
        if (!read) return std::nullopt;
        // Letters compare by their code-page value; equal keys keep their file order.
        const auto before = [byNumbers = request.byNumbers](const SortEntry& a, const SortEntry& b) {
          if (byNumbers) return a.number < b.number;
          return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                              [](char x, char y) {
                                                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                              });
        };
        const bool down = request.descending;
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const SortEntry& a, const SortEntry& b) { return down ? before(b, a) : before(a, b); });
        std::vector<std::int64_t> kept;
        kept.reserve(entries.size());
        for (const SortEntry& entry : entries) kept.push_back(entry.oldNumber);
        return kept;
      },
      [](RecordStore&) {});
}

SortResult maintainOrders(SortEnvironment& env, OrderFamily family, const MaintenanceChoice& choice,
                          std::vector<RemovedOrder>* removed) {
  std::vector<RemovedOrder> gone;
  std::vector<double> chains; // of the removed orders that were not deleted
  const SortResult result = runOnOrderPair(
      env, family,
      [&](OrderPairRun& run) -> std::optional<std::vector<std::int64_t>> {
        std::vector<std::int64_t> kept;
        const bool read = run.readOrders([&](std::int64_t n, const Record& order) {
          if (!removedByMaintenance(order, choice)) {
            kept.push_back(n);
            return;
          }
          gone.push_back({n, order.text("NUMMER"), static_cast<std::uint16_t>(order.integer("STATUS")),
                          order.isDeleted()});
          if (!order.isDeleted()) chains.push_back(order.number("POSITION"));
        });
        if (!read) return std::nullopt;
        return kept;
      },
      [&](RecordStore& store) {
        // Only now that no order names them any more are the line items freed.
        RecordFile& positions = store.open(RecordFileId::LineItems);
        double searchStart = 0;
        for (const double first : chains) freeChain(positions, first, searchStart);
        store.closeAll();
        if (env.stepHook) env.stepHook("freed");
      });
  if (result == SortResult::Sorted && removed) *removed = std::move(gone);
  return result;
}

} // namespace bilvano
