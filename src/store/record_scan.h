#pragma once
// Walking a record file the fast way: thousands of records per read, each handed over as
// a view of its bytes, deleted records skipped. Searches and list building use it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp1252.h"
#include "store/mapped_records.h"
#include "store/record_file.h"
#include "store/record_layout.h"

namespace bilvano {

// The text of a field as stored: up to its NUL, trailing blanks kept. A view into the
// record's bytes.
inline std::string_view fieldView(std::string_view record, const FieldSpec& field) {
  const std::string_view bytes = record.substr(field.offset, field.width);
  return bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
}

// Whether a record's bytes carry the deletion marker in its deletion key (`key`, null for
// a layout without one).
inline bool isDeletedRecord(std::string_view record, const FieldSpec* key) {
  if (!key) return false;
  // The marker begins with '*': a key that begins with anything but that or a blank (a
  // number, as nearly every key does) is not deleted, without trimming it.
  const char first = record[key->offset];
  return (first == '*' || first == ' ') && trim(fieldView(record, *key)) == deletedMarker();
}

inline const FieldSpec* deletionKeyOf(const RecordLayout& layout) {
  return layout.deletionKey ? findField(layout, layout.deletionKey) : nullptr;
}

// Hands every record from `start` on that is not deleted to `visit(number, bytes)` until
// `visit` returns false.
template <typename Visit>
void scanRecords(const RecordFile& file, const RecordLayout& layout, std::int64_t start, Visit visit) {
  constexpr std::int64_t kChunk = 2048;
  const FieldSpec* key = deletionKeyOf(layout);
  std::string chunk;
  for (std::int64_t first = start;; first += kChunk) {
    const std::int64_t got = file.readRecords(first, kChunk, chunk);
    for (std::int64_t k = 0; k < got; ++k) {
      const std::string_view record =
          std::string_view(chunk).substr(static_cast<std::size_t>(k) * layout.length, layout.length);
      if (isDeletedRecord(record, key)) continue;
      if (!visit(first + k, record)) return;
    }
    if (got < kChunk) return;
  }
}

// The same over a mapped file: the records are read where the file cache holds them,
// without copying them first.
template <typename Visit>
void scanRecords(const MappedRecords& file, const RecordLayout& layout, Visit visit) {
  const FieldSpec* key = deletionKeyOf(layout);
  // The processor's own prefetch stops at each page of the mapping: the records a few
  // places ahead are asked for early, so their fields are in the cache when they come.
  constexpr std::int64_t kAhead = 8;
  for (std::int64_t n = 0; n < file.count(); ++n) {
    if (n + kAhead < file.count()) {
      const std::string_view ahead = file.record(n + kAhead);
      for (std::size_t line = 0; line < ahead.size(); line += 64) __builtin_prefetch(ahead.data() + line);
    }
    const std::string_view record = file.record(n);
    if (isDeletedRecord(record, key)) continue;
    if (!visit(n, record)) return;
  }
}

} // namespace bilvano
