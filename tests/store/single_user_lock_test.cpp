/*
 * Checks that only one holder at a time gets the lock on a data directory, whether the rival is
 * another object in this process or another process. A refused attempt shows its message on the
 * desktop passed to that lock, and the lock becomes available again by release, by the guard's end
 * of scope or by the holder's death.
 */
#include "store/single_user_lock.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "support/other_workstation.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::TempDir;

using testing::holdLockInChild;

TEST(SingleUserLock, SecondHolderGetsMessage62AtOnce) {
  TempDir dir;
  ScriptedDesktop first, second;
  // Both locks live in one process, so they need a mechanism that conflicts there too; POSIX
  // record locks taken with fcntl would not.
  SingleUserLock a(dir.text(), first), b(dir.text(), second);
  ASSERT_TRUE(a.acquire());
  EXPECT_EQ(testing::readFile(dir / "CONTROLL.NET"), dir.text() + "\r\n");

  EXPECT_FALSE(b.acquire());
  ASSERT_EQ(second.shown.size(), 1u);
  EXPECT_EQ(second.shown[0].text, messageText(62));
  EXPECT_EQ(second.shown[0].buttons, ButtonSet::Abort);
  // The refused attempt leaves the holder's file as it was.
  EXPECT_EQ(testing::readFile(dir / "CONTROLL.NET"), dir.text() + "\r\n");

  a.release();
  EXPECT_TRUE(b.acquire()); // the user may try again
  EXPECT_TRUE(std::filesystem::exists(dir / "CONTROLL.NET")); // the file stays
}

TEST(SingleUserLock, AnotherProcessHoldsItUntilItDies) {
  TempDir dir;
  // The child must already hold the lock when this returns, or the attempt below could win.
  const pid_t other = holdLockInChild(dir.text());
  ASSERT_GT(other, 0);

  ScriptedDesktop desktop;
  SingleUserLock lock(dir.text(), desktop);
  EXPECT_FALSE(lock.acquire());
  EXPECT_EQ(desktop.shown.size(), 1u);

  // A program that dies releases the lock without any cleanup of its own.
  testing::endChild(other);
  EXPECT_TRUE(lock.acquire());
}

TEST(SingleUserLock, GuardReleasesAtScopeEnd) {
  TempDir dir;
  ScriptedDesktop desktop;
  SingleUserLock lock(dir.text(), desktop), other(dir.text(), desktop);
  {
    SingleUserLockGuard guard(lock);
    EXPECT_TRUE(guard.acquired());
    EXPECT_TRUE(lock.held());
  }
  EXPECT_FALSE(lock.held());
  // A second lock object succeeding shows that the lock itself is free, not just the flag in the
  // first.
  EXPECT_TRUE(other.acquire());
}

} // namespace
} // namespace bilvano
