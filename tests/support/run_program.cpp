/*
 * Runs programs as child processes, either to their end with the output captured or in the
 * background with the output discarded. Both ways fork and then call execWith, which replaces the
 * child or ends it and so never returns. Captured output goes to files, so a child that writes a
 * lot can't block on a full pipe while the parent waits. A pid from startProgram goes to
 * exitStatusWithin, which polls through waitFor and reaps the child.
 */
#include "support/run_program.h"

#include <csignal>
#include <fcntl.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace bilvano::testing {
namespace {

// In the child: changes the environment and becomes `program`.
[[noreturn]] void execWith(const std::string& program, const std::vector<std::string>& arguments,
                           const EnvironmentChanges& environment) {
  // A name without a value is removed from the environment. The changes are made after the fork,
  // so the parent keeps its own.
  for (const auto& [name, value] : environment) {
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
  std::vector<char*> argv;
  // By convention the first argument is the program itself, and execv needs the null pointer to
  // find the end of the list.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

} // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment,
                         const std::filesystem::path& workingDirectory) {
  TempDir capture;
  const auto outPath = capture / "out";
  const auto errPath = capture / "err";
  ProgramResult result;
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
    execWith(program, arguments, environment);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // 126 can also mean that the working directory could not be entered, and 127 that execv failed;
  // -1 means a signal ended the child.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

int startProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const EnvironmentChanges& environment) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    execWith(program, arguments, environment);
  }
  return child;
}

// The condition is tested before each sleep, so one that already holds returns without delay. It
// is not tested again once the limit has passed.
bool waitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int exitStatusWithin(int child, std::chrono::seconds limit) {
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has ended. That also
  // reaps it, so call this once per child. After a timeout the child is killed and waited for, so
  // no zombie stays behind.
  if (!waitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, limit)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace bilvano::testing
