/*
 * Writes a file under a temporary name beside its target and renames it into place, so the target
 * is swapped as a whole. The calls run write, prepare, commit, and commit does the prepare itself
 * when it was skipped. open_ says whether the object still has to remove the temporary file: an
 * I/O error in write, prepare or commit discards it before throwing, and the destructor does so
 * for one left uncommitted.
 */
#include "base/file_replacement.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "base/failure.h"
#include "base/paths.h"

namespace bilvano {
namespace {

// Makes the rename itself last through a crash; errors are ignored, since the new file is already
// in place by then.
void syncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

} // namespace

FileReplacement::FileReplacement(std::filesystem::path target, bool flushToDisk)
    : target_(std::move(target)), flushToDisk_(flushToDisk) {
  // mkostemp replaces the six X with a unique ending and writes the name back into pattern.
  std::string pattern = target_.string() + kTemporaryMark + "XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) throw fileFailure(errno, "Anlegen von", displayPath(target_));
  temporary_ = pattern;
  open_ = true;

  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd_, old.st_mode & 07777);
  else
    ::fchmod(fd_, 0644);
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard() noexcept {
  if (!open_) return;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
  open_ = false;
}

void FileReplacement::write(std::string_view bytes) {
  if (!open_ || prepared_) throw fileFailure(EBADF, "Schreiben von", displayPath(target_));
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      discard();
      throw fileFailure(error, "Schreiben von", displayPath(target_));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void FileReplacement::prepare() {
  if (!open_) throw fileFailure(EBADF, "Schreiben von", displayPath(target_));
  if (prepared_) return;
  auto fail = [&]() {
    // Saved first, because close and unlink in discard can overwrite errno.
    const int error = errno;
    discard();
    return fileFailure(error, "Schreiben von", displayPath(target_));
  };
  if (flushToDisk_ && ::fsync(fd_) != 0) throw fail();
  const int fd = fd_;
  // Cleared before close, so that discard does not close the same descriptor again when close
  // fails.
  fd_ = -1;
  if (::close(fd) != 0) throw fail();
  prepared_ = true;
}

void FileReplacement::commit() {
  prepare();
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    discard();
    throw fileFailure(error, "Ersetzen von", displayPath(target_));
  }
  open_ = false;
  if (flushToDisk_) syncDirectory(target_.parent_path());
}

int FileReplacement::removeLeftovers(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + kTemporaryMark;
  std::error_code error;
  int removed = 0;
  const auto directory = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The match is by name alone, the mark plus six characters, so a replacement of this target
    // still in progress would lose its file too.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
        std::filesystem::remove(it->path(), error))
      ++removed;
  }
  return removed;
}

} // namespace bilvano
