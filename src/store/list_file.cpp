/*
 * Stores lists of record numbers as text, one decimal number to a line, and reads them back. The
 * three writers share linesOf for the text; two of them replace the whole file, the third adds to
 * its end. readListFile takes the text apart again and passes each line to recordNumberOf.
 */
#include "store/list_file.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <unistd.h>

#include "base/atomic_file.h"
#include "base/failure.h"
#include "base/paths.h"

namespace bilvano {
namespace {

std::string linesOf(const std::vector<std::int64_t>& records) {
  // The longest value, -9223372036854775808, has 20 characters, so 22 bytes with CR LF hold any
  // record and to_chars cannot run out of room. The unused rest is cut off below.
  std::string text(records.size() * 22, '\0'); // 20 digits and a sign at most, CR LF
  char* at = text.data();
  for (const std::int64_t record : records) {
    at = std::to_chars(at, text.data() + text.size(), record).ptr;
    *at++ = '\r';
    *at++ = '\n';
  }
  text.resize(static_cast<std::size_t>(at - text.data()));
  return text;
}

std::optional<std::int64_t> recordNumberOf(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  if (line.empty()) return std::nullopt;
  std::int64_t value = 0;
  const auto result = std::from_chars(line.data(), line.data() + line.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the
  // second test. A number too large for 64 bits fails the first.
  if (result.ec != std::errc() || result.ptr != line.data() + line.size()) return std::nullopt;
  return value;
}

} // namespace

std::filesystem::path listFilePath(const std::string& temporaryDirectory, const char* name) {
  return nativePath(programFileName(temporaryDirectory, name));
}

void writeListFile(const std::filesystem::path& path, const std::vector<std::int64_t>& records) {
  // A working list is rebuilt by every selection: it need not wait for the disk.
  replaceFileAtomically(path, linesOf(records), Durability::WorkingFile);
}

void writePrintList(const std::filesystem::path& path, PrintListKind kind,
                    const std::vector<std::int64_t>& records) {
  // Like a working list, the print list is written anew by every print.
  const std::string text = std::to_string(static_cast<int>(kind)) + "\r\n" + linesOf(records);
  replaceFileAtomically(path, text, Durability::WorkingFile);
}

void appendToListFile(const std::filesystem::path& path, const std::vector<std::int64_t>& records) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) throw fileFailure(errno, "Schreiben von", displayPath(path));
  const std::string text = linesOf(records);
  std::size_t done = 0;
  // write may take only part of the text; the loop goes on from the bytes already done.
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      // Saved first, because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      throw fileFailure(error, "Schreiben von", displayPath(path));
    }
    done += static_cast<std::size_t>(written);
  }
  ::close(fd);
}

ListFileContent readListFile(const std::filesystem::path& path) {
  ListFileContent content;
  std::error_code error;
  // A missing file reads as an empty list. With the error code, exists returns false instead of
  // throwing when the path cannot be examined.
  if (!std::filesystem::exists(path, error)) return content;
  const std::string text = readWholeFile(path);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line feed still counts; start then passes the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    // "5", an empty line and "x" give the record 5 and one unreadable line: blank lines are not
    // counted.
    if (const auto record = recordNumberOf(line)) content.records.push_back(*record);
    else if (line.find_first_not_of(" \r") != std::string_view::npos) ++content.unreadableLines;
    start = end + 1;
  }
  return content;
}

} // namespace bilvano
