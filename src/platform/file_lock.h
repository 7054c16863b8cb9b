#pragma once
// An exclusive lock on a file that the operating system enforces between processes, also
// on a shared network directory (NFS, SMB), and releases by itself when the holding
// program dies. Another program's attempt is answered at once, never made to wait.
#include <filesystem>
#include <string_view>

namespace bilvano {

class ExclusiveFileLock {
public:
  ExclusiveFileLock() = default;
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

  enum class Result { Acquired, HeldElsewhere, Failed };

  // Opens (or creates) the file, takes the lock and, once it is ours, replaces the file's
  // content by `content`. Failed: the file could not be opened or written (errno kept
  // in lastError()).
  Result acquire(const std::filesystem::path& path, std::string_view content);
  void release();
  bool held() const { return fd_ >= 0; }
  int lastError() const { return lastError_; }

private:
  int fd_ = -1;
  int lastError_ = 0;
};

} // namespace bilvano
