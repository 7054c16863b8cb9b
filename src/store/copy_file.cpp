#include "store/copy_file.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/failure.h"
#include "base/file_replacement.h"
#include "store/szdd.h"

namespace bilvano {
namespace {

constexpr std::size_t chunkSize = 1 << 16;
constexpr std::uint64_t largestCount = std::numeric_limits<std::int32_t>::max();

class Source {
public:
  explicit Source(int fd) : fd_(fd) {}
  ~Source() {
    if (fd_ >= 0) ::close(fd_);
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  int get() const { return fd_; }

  // Reads up to `size` bytes; 0 at the end, nullopt on an I/O error.
  std::optional<std::size_t> read(char* buffer, std::size_t size) {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) return std::nullopt;
    }
  }

private:
  int fd_;
};

// Reads until the buffer holds at least `wanted` bytes or the file ends.
std::optional<std::size_t> readAtLeast(Source& source, std::vector<char>& buffer,
                                       std::size_t wanted) {
  std::size_t filled = 0;
  while (filled < wanted) {
    const auto n = source.read(buffer.data() + filled, buffer.size() - filled);
    if (!n) return std::nullopt;
    if (*n == 0) break;
    filled += *n;
  }
  return filled;
}

std::int32_t copyPlain(Source& source, std::vector<char>& buffer, std::size_t filled,
                       FileReplacement& target) {
  std::uint64_t total = 0;
  while (filled > 0) {
    total += filled;
    // The file may have grown since its size was looked at.
    if (total > largestCount) return copy_error::tooLarge;
    try {
      target.write({buffer.data(), filled});
    } catch (const Failure&) {
      return copy_error::writeFailed;
    }
    const auto n = source.read(buffer.data(), buffer.size());
    if (!n) return copy_error::readFailed;
    filled = *n;
  }
  return static_cast<std::int32_t>(total);
}

std::int32_t copyExpanded(Source& source, std::vector<char>& buffer, std::size_t filled,
                          FileReplacement& target) {
  szdd::Expander expander;
  std::string expanded;
  expanded.reserve(chunkSize);
  while (filled > 0) {
    expanded.clear();
    expander.feed({buffer.data(), filled}, expanded);
    if (const auto declared = expander.declaredLength(); declared && *declared > largestCount)
      return copy_error::tooLarge;
    if (expander.failed()) break;
    try {
      target.write(expanded);
    } catch (const Failure&) {
      return copy_error::writeFailed;
    }
    const auto n = source.read(buffer.data(), buffer.size());
    if (!n) return copy_error::readFailed;
    filled = *n;
  }
  switch (expander.finish()) {
  case szdd::Outcome::Complete:
    return static_cast<std::int32_t>(expander.produced());
  case szdd::Outcome::UnknownMethod:
    return copy_error::unknownCompression;
  case szdd::Outcome::Truncated:
  case szdd::Outcome::Overlong:
  case szdd::Outcome::NotSzdd:
    break;
  }
  // A damaged compressed source: what could be expanded was written to the temporary file,
  // but it is discarded, so that neither a sort nor a backup reports success on it.
  return copy_error::readFailed;
}

} // namespace

std::int32_t copyFile(const std::filesystem::path& source, const std::filesystem::path& target,
                      CopyMode mode) {
  // O_NONBLOCK keeps a FIFO from hanging the open; it does not change reads of regular files.
  Source input(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (input.get() < 0)
    return errno == ENOENT || errno == ENOTDIR ? 0 : copy_error::sourceUnreadable;
  struct stat status {};
  if (::fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode))
    return copy_error::sourceUnreadable;

  // The first bytes tell a compressed file from a plain one.
  std::vector<char> buffer(chunkSize);
  const auto filled = readAtLeast(input, buffer, szdd::magicSize);
  if (!filled) return copy_error::readFailed;
  const bool compressed = mode == CopyMode::ExpandInstallFormat && szdd::isSzdd({buffer.data(), *filled});
  if (!compressed && static_cast<std::uint64_t>(status.st_size) > largestCount)
    return copy_error::tooLarge;

  std::optional<FileReplacement> replacement;
  try {
    replacement.emplace(target);
  } catch (const Failure&) {
    return copy_error::targetUnwritable;
  }
  const std::int32_t result = compressed ? copyExpanded(input, buffer, *filled, *replacement)
                                         : copyPlain(input, buffer, *filled, *replacement);
  if (result < 0) return result; // the replacement discards its temporary file
  try {
    replacement->commit();
  } catch (const Failure&) {
    return copy_error::writeFailed;
  }
  return result;
}

} // namespace bilvano
