/*
 * Reads and writes records of one fixed length in a file, with record n at byte n times that
 * length. Positioned reads and writes are used throughout, so no file position is shared between
 * calls. The record count is derived from the current file size each time and never cached, which
 * lets an append show at once. A successful write sets written_, and close() then flushes to disk
 * and reports a failure. open() must come first, with a length above zero, because the count
 * divides by it.
 */
#include "store/record_file.h"

#include <limits>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stdexcept>
#include <utility>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/paths.h"

namespace bilvano {

RecordFile::~RecordFile() {
  if (fd_ >= 0) {
    // A destructor cannot report a failed flush; a caller who needs to know calls close() first.
    if (written_) ::fsync(fd_);
    ::close(fd_);
  }
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here. The pending flush moves along with it.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), recordLength_(other.recordLength_),
      path_(std::move(other.path_)), written_(other.written_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  // Without this test, assigning an object to itself would close the descriptor it goes on using.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    recordLength_ = other.recordLength_;
    path_ = std::move(other.path_);
    written_ = other.written_;
  }
  return *this;
}

void RecordFile::open(const std::filesystem::path& path, std::size_t recordLength) {
  // May throw when flushing the previous file fails; the new one is then not opened.
  if (fd_ >= 0) close();
  // A missing file is created empty, and an existing one keeps its content.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw fileFailure(errno, cp1252("Öffnen von"), displayPath(path));
  fd_ = fd;
  recordLength_ = recordLength;
  path_ = path;
  written_ = false;
}

std::uint64_t RecordFile::size() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) throw fileFailure(errno, "Lesen von", displayPath(path_));
  return static_cast<std::uint64_t>(info.st_size);
}

std::int64_t RecordFile::count() const {
  // Whole records only: 100 bytes at a length of 36 make 2 records, and incompleteTail gives the
  // other 28 bytes.
  return static_cast<std::int64_t>(size() / recordLength_);
}

std::size_t RecordFile::incompleteTail() const {
  return static_cast<std::size_t>(size() % recordLength_);
}

void RecordFile::read(std::int64_t n, std::string& bytes) const {
  const auto pastTheEnd = [&] {
    return Failure(FailureNumber::ReadPastEnd, cp1252("Datensatz ") + std::to_string(n) +
                                                   cp1252(" hinter dem Dateiende von ") + displayPath(path_));
  };
  // Tested before the multiplication below, which could otherwise overflow.
  if (n < 0 || n > std::numeric_limits<off_t>::max() / static_cast<off_t>(recordLength_)) throw pastTheEnd();
  // A record beyond the last whole one (also one in a torn tail) reads short: no size is
  // asked beforehand, since a print reads thousands of records.
  bytes.resize(recordLength_);
  std::size_t done = 0;
  const auto offset = static_cast<off_t>(n) * static_cast<off_t>(recordLength_);
  // pread may deliver less than asked for, so the loop goes on until the record is full. A signal
  // that interrupts it is no error.
  while (done < recordLength_) {
    const ssize_t got = ::pread(fd_, bytes.data() + done, recordLength_ - done,
                                offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw fileFailure(errno, "Lesen von", displayPath(path_));
    if (got == 0) throw pastTheEnd();
    done += static_cast<std::size_t>(got);
  }
}

std::int64_t RecordFile::readRecords(std::int64_t first, std::int64_t n, std::string& bytes) const {
  // Reads up to the end of the file, without asking for its size first: a single record
  // read costs one system call.
  if (first < 0 || n <= 0) {
    bytes.clear();
    return 0;
  }
  bytes.resize(static_cast<std::size_t>(n) * recordLength_);
  std::size_t done = 0;
  const auto offset = static_cast<off_t>(first) * static_cast<off_t>(recordLength_);
  while (done < bytes.size()) {
    const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw fileFailure(errno, "Lesen von", displayPath(path_));
    // Unlike in read(), the end of the file is no failure here: the caller gets fewer records,
    // possibly none.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  // Cuts off a torn record: 100 bytes read at a length of 36 become 72, which is 2 records.
  bytes.resize(done - done % recordLength_);
  return static_cast<std::int64_t>(bytes.size() / recordLength_);
}

std::optional<std::string> RecordFile::readField(std::int64_t n, std::size_t offset,
                                                 std::size_t width) const {
  // A record or field out of range gives no value instead of an exception, as does a failed read
  // below; only a failure to get the file size still throws.
  if (n < 0 || n >= count() || offset + width > recordLength_) return std::nullopt;
  std::string bytes(width, '\0');
  const auto position = static_cast<off_t>(n) * static_cast<off_t>(recordLength_) + static_cast<off_t>(offset);
  std::size_t done = 0;
  while (done < width) {
    const ssize_t got = ::pread(fd_, bytes.data() + done, width - done, position + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

void RecordFile::write(std::int64_t n, const std::string& bytes) {
  if (bytes.size() != recordLength_) throw std::logic_error("record of the wrong length");
  // n equal to the count appends, and anything beyond would leave a gap. After a torn tail the
  // append begins at the last whole record's end and so overwrites the tail.
  if (n < 0 || n > count())
    throw Failure(FailureNumber::ReadPastEnd,
                  cp1252("Datensatz ") + std::to_string(n) + cp1252(" liegt hinter dem Dateiende von ") +
                      displayPath(path_));
  std::size_t done = 0;
  const auto offset = static_cast<off_t>(n) * static_cast<off_t>(recordLength_);
  while (done < recordLength_) {
    const ssize_t put = ::pwrite(fd_, bytes.data() + done, recordLength_ - done,
                                 offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      // Saved first, because size() and ftruncate may change errno before it is reported.
      const int error = errno;
      // A record only half on disk after a full disk would leave a torn tail: an append
      // that failed is taken back whole.
      if (n == static_cast<std::int64_t>(size() / recordLength_) && done > 0)
        (void)::ftruncate(fd_, offset);
      throw fileFailure(error, "Schreiben von", displayPath(path_));
    }
    done += static_cast<std::size_t>(put);
  }
  written_ = true;
}

void RecordFile::close() {
  if (fd_ < 0) return;
  // The object counts as closed before anything can fail, so after an exception the destructor
  // does not close the descriptor again.
  const int fd = std::exchange(fd_, -1);
  const bool flushFailed = written_ && ::fsync(fd) != 0;
  // Kept before ::close, which may overwrite errno; it is used only when the flush failed.
  const int error = errno;
  ::close(fd);
  if (flushFailed) throw fileFailure(error, "Schreiben von", displayPath(path_));
}

} // namespace bilvano
