/*
 * Puts a backup back in two passes over the same item list. completeSet only looks, and stops at
 * the first record file that is missing or torn, so a refused backup has changed nothing.
 * restoreBackup then sends each source through copyInto into a target of one ReplacementSet, and a
 * single commit puts them all in place.
 */
#include "backup/restore.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "backup/backup_set.h"
#include "base/cp1252.h"
#include "base/failure.h"
#include "base/paths.h"
#include "store/replacement_set.h"

namespace bilvano {
namespace {

void refuse(Desktop& desktop, const std::string& text) {
  desktop.showMessage(cp1252("Die Sicherung wird nicht zurückgeholt:|") + text, MessageIcon::Stop, ButtonSet::Abort);
}

// Whether the backup holds the whole set; the message says what is wrong.
bool completeSet(const std::vector<BackupItem>& items, const std::string& backupDirectory, Desktop& desktop) {
  for (const auto& item : items) {
    // Length 0 marks an item not made of records. It may be absent from the backup, and skipping
    // it also keeps the modulo below from dividing by zero.
    if (item.recordLength == 0) continue;
    const auto path = fileInDirectory(backupDirectory, item.name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      refuse(desktop, displayPath(path) + cp1252(" fehlt."));
      return false;
    }
    const auto size = sizeOfFile(path);
    // An empty file passes, since 0 leaves no rest. With 36-byte records, 100 bytes leave 28, the
    // figure the message names.
    if (size % item.recordLength != 0) {
      refuse(desktop, displayPath(path) + cp1252(" endet mit ") + std::to_string(size % item.recordLength) +
                          cp1252(" Bytes,|die keinen ganzen Datensatz bilden."));
      return false;
    }
  }
  return true;
}

void copyInto(const std::filesystem::path& source, FileReplacement& target) {
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw fileFailure(errno, cp1252("Lesen von"), displayPath(source));
  std::string buffer(1 << 16, '\0');
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    // A signal interrupted the read before it delivered data, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may overwrite errno, so the cause of the failure is kept first.
      const int error = errno;
      ::close(fd);
      throw fileFailure(error, cp1252("Lesen von"), displayPath(source));
    }
    if (n == 0) break;
    // No object owns the descriptor, so it has to be closed by hand before the exception travels
    // on.
    try {
      target.write(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    } catch (...) {
      ::close(fd);
      throw;
    }
  }
  ::close(fd);
}

} // namespace

RestoreResult restoreBackup(const std::string& programDirectory, const std::filesystem::path& configurationInUse,
                            const std::string& backupDirectory, Desktop& desktop,
                            std::function<void(std::string_view step)> stepHook) {
  RestoreResult result;
  const auto items = backupItems(programDirectory, configurationInUse);
  if (!completeSet(items, backupDirectory, desktop)) return result;

  ReplacementSet set(nativePath(programDirectory), std::move(stepHook));
  for (const auto& item : items) {
    const auto source = fileInDirectory(backupDirectory, item.name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) continue; // a configuration never written
    copyInto(source, set.add(item.source));
    result.files.push_back(item.name);
  }
  // Must follow the last copy: an exception before this point leaves the set uncommitted.
  set.commit();
  result.restored = true;
  return result;
}

} // namespace bilvano
