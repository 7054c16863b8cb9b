#pragma once
// A random-access record file: no header, no index, no trailer, just the records one
// after another. Record n lies at n x record length; writing record number count appends.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace bilvano {

class RecordFile {
public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens the file for reading and writing, creating it empty when it does not exist.
  // Throws Failure.
  void open(const std::filesystem::path& path, std::size_t recordLength);
  bool isOpen() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }
  std::size_t recordLength() const { return recordLength_; }

  // Whole records in the file.
  std::int64_t count() const;
  // Bytes at the end that do not make up a whole record (a torn append); 0 normally.
  std::size_t incompleteTail() const;

  // Fills `bytes` (resized to the record length) with record n. Throws Failure for a
  // record beyond the last.
  void read(std::int64_t n, std::string& bytes) const;
  // Fills `bytes` with `n` whole records from record `first` on (fewer at the end of the
  // file); returns how many were read. For walks over a whole file.
  std::int64_t readRecords(std::int64_t first, std::int64_t n, std::string& bytes) const;
  // Reads `width` bytes at `offset` inside record n straight from the file, without the
  // rest of the record (lists and number probes read only the key field). nullopt when
  // record n does not exist.
  std::optional<std::string> readField(std::int64_t n, std::size_t offset, std::size_t width) const;
  // Stores `bytes` as record n; n = count appends. Throws Failure for n > count or when
  // the disk refuses.
  void write(std::int64_t n, const std::string& bytes);

  // Flushes to the disk and closes; the records written are then on disk. Throws Failure
  // when the flush fails.
  void close();

private:
  std::uint64_t size() const;

  int fd_ = -1;
  std::size_t recordLength_ = 0;
  std::filesystem::path path_;
  bool written_ = false;
};

} // namespace bilvano
