/*
 * Rewrites the customer or article file in the order of a chosen key, leaves out deleted records
 * and adjusts the files that refer to the moved records by number. The keys are read and sorted in
 * memory; writing the new order then fills a table from old to new numbers, which the reference
 * rewriting depends on, so these steps cannot change places. New contents are collected as a set
 * of replacements while the old files are still being read, and a single commit at the end puts
 * them in place.
 */
#include "store/physical_sort.h"

#include <algorithm>
#include <numeric>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "base/numbers.h"
#include "store/field_codec.h"
#include "store/record_store.h"

namespace bilvano {
namespace {

constexpr std::int64_t kChunk = 4096; // records read at once when a file is walked

// What is kept in memory per record: only the key in both its forms and the place it came from,
// not the record itself.
struct SortEntry {
  std::string text;
  double number = 0;
  std::int32_t oldNumber = 0;
};

// "DD.MM.YYYY" sorts as "YYYYMMDD", so contact dates order by year, month, day.
std::string contactDateKey(std::string_view stored) {
  const std::string date(trim(stored));
  // Shorter text, such as an empty date, keeps its trimmed form; the cuts below need all ten
  // characters.
  if (date.size() < 10) return date;
  // "05.11.2003" becomes "2003" + "11" + "05", that is "20031105".
  return date.substr(date.size() - 4) + date.substr(3, 2) + date.substr(0, 2);
}

// New record numbers by old ones; -1 for records the sort dropped.
class Renumbering {
public:
  // Every entry starts as dropped, so a record that is never set needs no further handling.
  explicit Renumbering(std::int64_t oldCount) : table_(static_cast<std::size_t>(oldCount), -1) {}
  // The old number is not checked; it must lie in the range the table was made for.
  void set(std::int32_t oldNumber, std::int32_t newNumber) { table_[static_cast<std::size_t>(oldNumber)] = newNumber; }
  // A reference to a dropped record, or one that pointed nowhere, becomes -1: it must never
  // come to name another record.
  std::int32_t operator()(std::int32_t oldNumber) const {
    // Negative values already name no record and pass through unchanged.
    if (oldNumber < 0) return oldNumber;
    if (static_cast<std::size_t>(oldNumber) >= table_.size()) return -1;
    return table_[static_cast<std::size_t>(oldNumber)];
  }

private:
  std::vector<std::int32_t> table_;
};

// Holds the state of one sort: its own store, the keys, the number table and the pending
// replacements. readKeys(), sortEntries() and writeSorted() must run in this order, and
// rewriteReferences() only after them, because writeSorted() creates the table.
class SortRun {
public:
  SortRun(SortEnvironment& environment, RecordFileId mainFile, const SortRequest& request)
      : env_(environment), store_(environment.programDirectory, environment.desktop),
        mainFile_(mainFile), request_(request),
        layout_(*recordFileInfo(mainFile).layout),
        changes_(nativePathOfDirectory(), environment.stepHook) {}

  RecordStore& store() { return store_; }
  ReplacementSet& changes() { return changes_; }
  const Renumbering& renumbering() const { return *renumbering_; }

  std::int64_t count() { return store_.open(mainFile_).count(); }

  // The new files are written while the old ones still exist, so both must fit. A failed query of
  // the free space counts as too little, and exactly the needed amount is not enough either.
  bool enoughSpaceFor(std::uintmax_t bytes) {
    std::error_code error;
    const auto space = std::filesystem::space(store_.pathOf(mainFile_).parent_path(), error);
    if (!error && bytes < space.available) return true;
    showMessage(env_.desktop, 60, ButtonSet::Abort);
    return false;
  }

  // Reads every record that is not deleted with its key. False when cancelled.
  bool readKeys() {
    // The field is used without a check, so the key must exist in the layout; the public functions
    // admit only keys from their own lists.
    const FieldSpec& key = *findField(layout_, request_.keyField);
    RecordFile& file = store_.open(mainFile_);
    const std::int64_t n = file.count();
    env_.progress.open(cp1252("Einlesen der Datenbank..."));
    std::string chunk;
    Record record(layout_);
    for (std::int64_t first = 0; first < n; first += kChunk) {
      const std::int64_t got = file.readRecords(first, kChunk, chunk);
      for (std::int64_t k = 0; k < got; ++k) {
        const std::int64_t i = first + k;
        env_.progress.show(static_cast<double>(i), static_cast<double>(n - 1));
        if (env_.progress.cancelRequested()) return false;
        record.bytes().assign(chunk, static_cast<std::size_t>(k) * layout_.length, layout_.length);
        // A record skipped here is not written again, and its place in the number table stays -1.
        if (record.isDeleted()) continue;
        SortEntry entry;
        entry.text = getText(record.bytes(), key.offset, key.width);
        if (request_.keyField == "KONTAKT") entry.text = contactDateKey(entry.text);
        // Taken after the date was rearranged, so contact dates keep their order when compared as
        // numbers too: "20031105" counts as 20031105.
        entry.number = numericValue(entry.text);
        // Record numbers are narrowed to 32 bits, the size in which the other files store their
        // references.
        entry.oldNumber = static_cast<std::int32_t>(i);
        entries_.push_back(std::move(entry));
      }
    }
    return true;
  }

  // Letters compare byte by byte by their code-page value (capitals before small
  // letters, umlauts after z). Equal keys keep their file order.
  void sortEntries() {
    const auto before = [byNumbers = request_.byNumbers](const SortEntry& a, const SortEntry& b) {
      // Only the numbers count in this mode; texts that differ but have the same value are equal
      // and keep their file order.
      if (byNumbers) return a.number < b.number;
      return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                          [](char x, char y) {
                                            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                          });
    };
    const bool down = request_.descending;
    // Descending order swaps the arguments and does not reverse the result, so equal keys still
    // keep file order: keys B, A, B in records 0, 1, 2 come out as 0, 2, 1.
    std::stable_sort(entries_.begin(), entries_.end(), [&](const SortEntry& a, const SortEntry& b) {
      return down ? before(b, a) : before(a, b);
    });
  }

  // Writes the kept records in their new order (and `companion` records of the same old
  // number beside them, for the stock of the articles). False when cancelled.
  bool writeSorted(std::optional<RecordFileId> companion, const Record* blankCompanion) {
    env_.progress.setTitle(cp1252("Speichern der sortierten Datenbank ..."));
    RecordFile& file = store_.open(mainFile_);
    // This reference is used after the second add below, so the set must keep its earlier entries
    // in place.
    FileReplacement& sorted = changes_.add(store_.pathOf(mainFile_));
    FileReplacement* sortedCompanion = companion ? &changes_.add(store_.pathOf(*companion)) : nullptr;
    RecordFile* companionFile = companion ? &store_.open(*companion) : nullptr;

    // Sized by the old count, deleted records included, because references use the old numbers.
    renumbering_.emplace(file.count());
    std::string bytes;
    const auto k = static_cast<std::int64_t>(entries_.size());
    for (std::int64_t j = 0; j < k; ++j) {
      env_.progress.show(static_cast<double>(j), static_cast<double>(k - 1));
      if (env_.progress.cancelRequested()) return false;
      const std::int32_t old = entries_[static_cast<std::size_t>(j)].oldNumber;
      file.read(old, bytes);
      sorted.write(bytes);
      if (sortedCompanion) {
        // The companion file may be shorter: with 10 articles and 8 stock records, article 9 gets
        // the blank one. Each main record thus has exactly one companion at the same new position.
        if (old < companionFile->count()) {
          companionFile->read(old, bytes);
          sortedCompanion->write(bytes);
        } else {
          sortedCompanion->write(blankCompanion->bytes());
        }
      }
      // The position in the output is the new number: if old record 7 is written first, references
      // to 7 become 0.
      renumbering_->set(old, static_cast<std::int32_t>(j));
    }
    return true;
  }

  // Copies `file` with the int32 reference at offset 0 of every record renumbered.
  void rewriteReferences(RecordFileId id) {
    // A file that does not exist holds no references and is not created.
    if (!std::filesystem::exists(store_.pathOf(id))) return;
    RecordFile& file = store_.open(id);
    FileReplacement& rewritten = changes_.add(store_.pathOf(id));
    const std::size_t length = file.recordLength();
    std::string chunk;
    for (std::int64_t first = 0;; first += kChunk) {
      const std::int64_t got = file.readRecords(first, kChunk, chunk);
      if (got == 0) break;
      for (std::int64_t k = 0; k < got; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * length;
        // Only these four bytes of each record change; the length and order of the records stay,
        // so numbers that point into this file remain valid.
        putInt32(chunk, at, (*renumbering_)(getInt32(chunk, at)));
      }
      rewritten.write(chunk);
    }
  }

  void status(const char* utf8) {
    if (env_.status) env_.status(cp1252(utf8));
  }

  // A file whose size cannot be read, such as a missing one, adds nothing to the space needed.
  std::uintmax_t sizeOf(RecordFileId id) {
    std::error_code error;
    const auto size = std::filesystem::file_size(store_.pathOf(id), error);
    return error ? 0 : size;
  }

private:
  std::filesystem::path nativePathOfDirectory() {
    return store_.pathOf(RecordFileId::Customers).parent_path();
  }

  SortEnvironment& env_;
  // Must be declared before changes_, whose initializer asks this store for the directory; members
  // are initialized in the order of their declaration.
  RecordStore store_;
  RecordFileId mainFile_;
  SortRequest request_;
  const RecordLayout& layout_;
  ReplacementSet changes_;
  std::vector<SortEntry> entries_;
  std::optional<Renumbering> renumbering_;
};

bool offered(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The steps every sort shares around its own reference rewriting.
SortResult runSort(SortEnvironment& env, RecordFileId mainFile, const SortRequest& request,
                   std::optional<RecordFileId> companion, const Record* blankCompanion,
                   const std::function<std::uintmax_t(SortRun&)>& spaceNeeded,
                   const std::function<void(SortRun&)>& rewriteReferences) {
  // Built outside the try block, so a Failure thrown while it is set up goes to the caller and is
  // not turned into a result.
  SortRun run(env, mainFile, request);
  struct CloseProgress {
    WorkProgress& progress;
    ~CloseProgress() { progress.close(); }
  };
  try {
    if (run.count() == 0) return SortResult::EmptyFile;
    if (!run.enoughSpaceFor(spaceNeeded(run))) return SortResult::NotEnoughSpace;
    // Closes the progress display on every way out from here. On a Failure it is closed before the
    // handler shows its message. The two checks above return before it exists.
    CloseProgress closing{env.progress};
    if (!run.readKeys()) return SortResult::Cancelled;
    run.sortEntries();
    if (!run.writeSorted(companion, blankCompanion)) return SortResult::Cancelled;
    // From here on cancelling is no longer asked for; the run ends in the commit or in a Failure.
    rewriteReferences(run);
    // The store still has the old files open, so they are closed before the commit replaces them.
    run.store().closeAll();
    run.changes().commit();
    return SortResult::Sorted;
  } catch (const Failure&) {
    // Before the journal nothing has changed; after it the next open finishes the switch.
    run.changes().discard();
    showMessage(env.desktop, 61, ButtonSet::Abort);
    return SortResult::Failed;
  }
}

} // namespace

// Serves both as the choice of keys and as the check on a request, so each name must be a field of
// the customer layout.
const std::vector<std::string>& customerSortKeys() {
  static const std::vector<std::string> keys = {"NUMMER", "KENNUNG", "ANREDE", "FIRMA", "NAME", "VORNAME",
                                                "STRASSE", "PLZ", "ORT", "TELEFON", "TELEFAX", "KONTAKT"};
  return keys;
}

const std::vector<std::string>& articleSortKeys() {
  static const std::vector<std::string> keys = {
      "NUMMER", "WARENGRUPPE", "BEZEICHNUNG1", "BEZEICHNUNG2", "BEZEICHNUNG3", "BEZEICHNUNG4",
      "EINHEIT", "UMSATZSTEUERSATZ", "EK", "VK", "VK2", "VK3"};
  return keys;
}

SortResult sortCustomers(SortEnvironment& env, const SortRequest& request) {
  if (!offered(customerSortKeys(), request.keyField)) return SortResult::UnknownKey;
  return runSort(
      env, RecordFileId::Customers, request, std::nullopt, nullptr,
      [](SortRun& run) {
        // The path of the order file depends on the family set in the store, so each family has to
        // be selected before its size is asked for.
        std::uintmax_t bytes = run.sizeOf(RecordFileId::Customers) + run.sizeOf(RecordFileId::Stock);
        for (auto family : {OrderFamily::Orders, OrderFamily::Subscriptions, OrderFamily::Purchases}) {
          run.store().setOrderFamily(family);
          bytes += run.sizeOf(RecordFileId::OrderMain);
        }
        return bytes;
      },
      [](SortRun& run) {
        run.status("Sortierung: Lagerdatei wird angepaßt!");
        run.rewriteReferences(RecordFileId::Stock); // the supplier
        run.status("Sortierung: Aufträge werden angepaßt!");
        for (auto family : {OrderFamily::Orders, OrderFamily::Subscriptions, OrderFamily::Purchases}) {
          run.store().setOrderFamily(family);
          run.rewriteReferences(RecordFileId::OrderMain); // the customer
        }
        run.store().setOrderFamily(OrderFamily::Orders);
      });
}

SortResult sortArticles(SortEnvironment& env, const SortRequest& request) {
  if (!offered(articleSortKeys(), request.keyField)) return SortResult::UnknownKey;
  // Stock record n belongs to article n: a missing one is written as a blank one.
  Record blankStock(layout::stock);
  blankStock.fillWithBlanks();
  // -1 names no customer, so the blank record has no supplier, and a later customer sort leaves
  // the value as it is.
  blankStock.setInteger("LIEFERANT", -1);
  blankStock.setNumber("BESTAND", 0);
  blankStock.setNumber("MINDESTBESTAND", 0);
  blankStock.setInteger("LAGERFLAGS", 0);
  // Stock records move along with their articles as companions. Their supplier numbers need no
  // change, since the customer file keeps its order here.
  return runSort(
      env, RecordFileId::Articles, request, RecordFileId::Stock, &blankStock,
      [](SortRun& run) {
        return run.sizeOf(RecordFileId::Articles) + run.sizeOf(RecordFileId::Stock) +
               run.sizeOf(RecordFileId::LineItems) + run.sizeOf(RecordFileId::PartsLists);
      },
      [](SortRun& run) {
        run.status("Sortierung: Postendatei wird angepaßt!");
        run.rewriteReferences(RecordFileId::LineItems);
        // Parts lists name their component articles the same way.
        run.rewriteReferences(RecordFileId::PartsLists);
      });
}

} // namespace bilvano
