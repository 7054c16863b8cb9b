/*
 * Turns the three outcomes of an exclusive lock on one fixed file in the program directory into
 * true, a message with false, or a thrown Failure.
 */
#include "store/single_user_lock.h"

#include "base/failure.h"
#include "base/message_catalogue.h"
#include "base/paths.h"

namespace bilvano {

SingleUserLock::SingleUserLock(std::string programDirectory, Desktop& desktop)
    : programDirectory_(std::move(programDirectory)), desktop_(desktop) {}

bool SingleUserLock::acquire() {
  const auto path = nativePath(programFileName(programDirectory_, "\\CONTROLL.NET"));
  // The content only tells a curious administrator who holds the directory.
  switch (lock_.acquire(path, programDirectory_ + "\r\n")) {
  case ExclusiveFileLock::Result::Acquired:
    return true;
  case ExclusiveFileLock::Result::HeldElsewhere:
    showMessage(desktop_, 62, ButtonSet::Abort);
    return false;
  case ExclusiveFileLock::Result::Failed:
    break;
  }
  // Only Failed gets here. Another holder is an expected outcome and is answered with false, so
  // callers must check the result as well.
  throw fileFailure(lock_.lastError(), "Sperren von", displayPath(path));
}

void SingleUserLock::release() { lock_.release(); }

} // namespace bilvano
