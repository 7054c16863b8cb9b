/*
 * Replaces a file in one step and reads a file whole. New content goes to a temporary file beside
 * the target, is flushed to the disk and only then renamed over it, so the target's name leads to
 * either the old content or the complete new one. The directory is synced last, to make the rename
 * itself durable.
 */
#include "platform/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

#include "core/failure.h"
#include "platform/paths.h"

namespace bilvano {
namespace {

class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

private:
  int fd_;
};

void syncDirectory(const std::filesystem::path& directory) {
  // A bare file name has an empty parent path, which means the current directory. Errors are
  // ignored here because the rename has already taken place.
  Descriptor dir(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.get() >= 0) ::fsync(dir.get());
}

} // namespace

void replaceFileAtomically(const std::filesystem::path& target, std::string_view content) {
  const std::string shown = displayPath(target);
  // mkstemp overwrites the six X in place, so the real name is read from pattern afterwards.
  // Staying in the target's directory keeps the later rename within one file system.
  std::string pattern = target.string() + ".XXXXXX";
  Descriptor fd(::mkstemp(pattern.data()));
  if (fd.get() < 0) throw fileFailure(errno, "Anlegen von", shown);
  const std::filesystem::path temporary(pattern);

  // The error number comes in as an argument because close and unlink may overwrite errno.
  auto fail = [&](int error, const char* what) {
    ::close(fd.release());
    ::unlink(temporary.c_str());
    return fileFailure(error, what, shown);
  };

  // A replaced file keeps the permissions of the one it replaces.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd.get(), old.st_mode & 07777);
  else ::fchmod(fd.get(), 0644);

  std::size_t written = 0;
  while (written < content.size()) {
    // A write may take only part of the bytes: if 60 of 100 are taken, the next round offers the
    // remaining 40.
    const ssize_t n = ::write(fd.get(), content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail(errno, "Schreiben von");
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) throw fail(errno, "Schreiben von");
  // Released before closing, so the destructor does not close the same number again.
  if (::close(fd.release()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw fileFailure(error, "Schreiben von", shown);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw fileFailure(error, "Ersetzen von", shown);
  }
  syncDirectory(target.parent_path());
}

std::string readWholeFile(const std::filesystem::path& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY));
  if (fd.get() < 0) throw fileFailure(errno, "Lesen von", displayPath(path));
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileFailure(errno, "Lesen von", displayPath(path));
    }
    // Zero marks the end of the file; an empty file thus gives an empty string.
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

} // namespace bilvano
