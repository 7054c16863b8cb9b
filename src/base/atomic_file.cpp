/*
 * Replaces or reads a file as a whole. Writing leaves the work to FileReplacement, and reading is
 * a plain loop that returns the bytes unconverted.
 */
#include "base/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "base/failure.h"
#include "base/file_replacement.h"
#include "base/paths.h"

namespace bilvano {

void replaceFileAtomically(const std::filesystem::path& target, std::string_view content, Durability durability) {
  FileReplacement replacement(target, durability == Durability::Flushed);
  // If this throws, commit is not reached.
  replacement.write(content);
  replacement.commit();
}

std::string readWholeFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw fileFailure(errno, "Lesen von", displayPath(path));
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept first, as close may overwrite errno.
      const int error = errno;
      ::close(fd);
      throw fileFailure(error, "Lesen von", displayPath(path));
    }
    // A read may deliver less than the buffer holds; only 0 means the end of the file.
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

} // namespace bilvano
