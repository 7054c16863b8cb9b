#pragma once
// Another workstation for tests: a child process that holds the single-user lock of a
// program directory until it is ended.
#include <string>
#include <sys/types.h>

namespace bilvano::testing {

// The child's pid once it holds the lock; -1 when it could not take it.
pid_t holdLockInChild(const std::string& directory);
// Kills the child (as a crash would) and waits for it.
void endChild(pid_t child);

} // namespace bilvano::testing
