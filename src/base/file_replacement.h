#pragma once
// A file written anew piece by piece and put in place of its target in one step, for
// content too large to hold in memory (sorted record files, backup copies). The pieces go
// to a temporary file in the target's directory; commit() flushes it to the disk and
// renames it over the target. Until then, and whenever anything fails, the target keeps
// its old content (or stays absent) and the temporary file is removed.
// For content already in memory, replaceFileAtomically (platform/atomic_file.h) does the
// same in one call.
#include <filesystem>
#include <string_view>

namespace bilvano {

class FileReplacement {
public:
  // Creates the temporary file beside `target`. Throws Failure when it cannot be created
  // (missing or unwritable directory).
  // flushToDisk false: the content is renamed into place without waiting for the disk
  // (working files that a crash may lose).
  explicit FileReplacement(std::filesystem::path target, bool flushToDisk = true);
  // Discards the temporary file unless commit() succeeded.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Appends bytes; throws Failure (disk full, I/O error), after which the replacement is
  // discarded.
  void write(std::string_view bytes);

  // Flushes the temporary file to the disk and closes it; no more writes. The replacement
  // can still be discarded, or renamed over the target by commit(). A set of files that
  // must take effect together is prepared first and then committed under a journal.
  void prepare();

  // Flushes the temporary file to the disk (unless prepared) and renames it over the
  // target; a replaced file keeps its permissions. Throws Failure and discards when that
  // fails.
  void commit();

  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporaryPath() const { return temporary_; }

  // Temporary files of replacements that a crash interrupted carry this mark after the
  // target's name; they can be recognised and removed.
  static constexpr const char* kTemporaryMark = ".~neu~";
  // Removes such leftovers of `target`. Returns how many were removed.
  static int removeLeftovers(const std::filesystem::path& target);

  // Drops the temporary file; the target is left as it was.
  void discard() noexcept;

  // Lets go of a prepared temporary file without removing it: a journal names it and
  // recovery will put it in place.
  void keepForRecovery() noexcept { open_ = false; }

private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool open_ = false;     // the temporary file exists and is ours
  bool prepared_ = false; // flushed and closed
  bool flushToDisk_ = true;
};

} // namespace bilvano
