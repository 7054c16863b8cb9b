// The real bilvano program, started offscreen in a temporary program directory.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "base/dates.h"
#include "platform/clock.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using namespace std::chrono_literals;
using testing::exitStatusWithin;
using testing::readFile;
using testing::waitFor;
using testing::TempDir;

// Installs the program into `dir` (its directory is its program directory) and starts it.
pid_t startBilvanoIn(const TempDir& dir) {
  const auto program = dir / "bilvano";
  std::filesystem::copy_file(BILVANO_APP, program);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("TEMP");
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

TEST(Bilvano, EndsInOrderWhenTheSystemEndsItAndTheCliRoundTripsItsConfiguration) {
  TempDir dir;
  const pid_t bilvano = startBilvanoIn(dir);
  ASSERT_GT(bilvano, 0);
  // Start-up scans the record counts under the lock: the record files appear.
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(dir / "Bestell2.ARD"); }, 60s));
  std::this_thread::sleep_for(500ms); // let it reach its main loop
  ::kill(bilvano, SIGTERM);
  ASSERT_EQ(exitStatusWithin(bilvano, 60s), 0);

  // Shut-down wrote the configuration; bilvano-cli with the same date writes the same bytes.
  const std::string written = readFile(dir / "BILVANO.CFG");
  ASSERT_FALSE(written.empty());
  const std::string today = formatDate(SystemClock().today());
  const auto cli = testing::runProgram(BILVANO_CLI, {"--dir", dir.text(), "--today", today, "settings", "--write"});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(readFile(dir / "BILVANO.CFG"), written);
}

} // namespace
} // namespace bilvano
