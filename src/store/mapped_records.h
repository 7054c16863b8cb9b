#pragma once
// A whole record file seen in memory at once, read-only: for runs that jump around a file
// many times over, as the totals of a journal follow every order's chain of line items.
// The file is mapped from the system's file cache rather than copied, so a file of
// millions of records is there at once and costs no memory of its own.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/record_file.h"

namespace bilvano {

class MappedRecords {
public:
  // Maps the whole records of `file` (the torn tail of an incomplete append is left out).
  // Where the file system cannot map a file, its records are read into memory instead.
  // Throws Failure when the file cannot be read.
  explicit MappedRecords(const RecordFile& file);
  ~MappedRecords();
  MappedRecords(const MappedRecords&) = delete;
  MappedRecords& operator=(const MappedRecords&) = delete;

  std::int64_t count() const { return count_; }
  // The bytes of record n, 0 <= n < count().
  std::string_view record(std::int64_t n) const {
    return {data_ + static_cast<std::size_t>(n) * length_, length_};
  }

private:
  const char* data_ = nullptr;
  std::size_t length_;
  std::int64_t count_ = 0;
  void* mapping_ = nullptr;
  std::size_t mappedBytes_ = 0;
  std::string copy_; // when the file could not be mapped
};

} // namespace bilvano
