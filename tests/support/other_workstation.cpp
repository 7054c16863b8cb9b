/*
 * Forks a child that takes the lock in its own process and then pauses, while a pipe tells the
 * parent whether it got the lock. A pid returned here is meant for endChild, which kills and reaps
 * the child.
 */
#include "support/other_workstation.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "store/single_user_lock.h"
#include "support/scripted_desktop.h"

namespace bilvano::testing {

pid_t holdLockInChild(const std::string& directory) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    ScriptedDesktop desktop;
    SingleUserLock lock(directory, desktop);
    const char answer = lock.acquire() ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  // Stays 0 if the child dies before it answers, as read then meets the end of the pipe; the
  // result is -1.
  char answer = 0;
  (void)!::read(ready[0], &answer, 1);
  ::close(ready[0]);
  return answer == 'y' ? child : -1;
}

void endChild(pid_t child) {
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

} // namespace bilvano::testing
