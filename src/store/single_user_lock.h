#pragma once
// The single-user lock: workstations sharing one program directory take turns command by
// command by holding "\CONTROLL.NET" open. The lock is never held while the program is
// idle.
#include <string>

#include "platform/desktop.h"
#include "platform/file_lock.h"

namespace bilvano {

class SingleUserLock {
public:
  SingleUserLock(std::string programDirectory, Desktop& desktop);

  // Takes the lock. When another program holds it, shows message 62 and answers false.
  // Throws Failure when the lock file cannot be created at all.
  bool acquire();
  void release();
  bool held() const { return lock_.held(); }

private:
  std::string programDirectory_;
  Desktop& desktop_;
  ExclusiveFileLock lock_;
};

// Holds the lock for a scope; `acquired()` says whether it was taken.
class SingleUserLockGuard {
public:
  explicit SingleUserLockGuard(SingleUserLock& lock) : lock_(lock), acquired_(lock.acquire()) {}
  ~SingleUserLockGuard() {
    if (acquired_) lock_.release();
  }
  SingleUserLockGuard(const SingleUserLockGuard&) = delete;
  SingleUserLockGuard& operator=(const SingleUserLockGuard&) = delete;
  bool acquired() const { return acquired_; }

private:
  SingleUserLock& lock_;
  bool acquired_;
};

} // namespace bilvano
