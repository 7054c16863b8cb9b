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
  explicit FileReplacement(std::filesystem::path target);
  // Discards the temporary file unless commit() succeeded.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Appends bytes; throws Failure (disk full, I/O error), after which the replacement is
  // discarded.
  void write(std::string_view bytes);

  // Flushes the temporary file to the disk and renames it over the target; a replaced
  // file keeps its permissions. Throws Failure and discards when that fails.
  void commit();

  // Drops the temporary file; the target is left as it was.
  void discard() noexcept;

private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool open_ = false;
};

} // namespace bilvano
