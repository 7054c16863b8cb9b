/*
 * Checks how workstations share their number series through NUMMERN.NET in a common directory.
 * takeNextNumber hands out the larger of the caller's own next number and the shared counter, then
 * moves both one past it.
 */
#include "config/shared_numbers.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

TEST(SharedNumbers, TwoWorkstationsWithTheirOwnSettingsNeverHandOutTheSameNumber) {
  TempDir shared;
  Settings first;
  Settings second;
  first.nextOrder = second.nextOrder = 100; // both configurations began as copies
  first.nextPurchase = 7;

  EXPECT_EQ(takeNextNumber(first, shared.text(), OrderFamily::Orders), 100);
  // The own number is still 100, but the shared counter already stands at 101 and wins. Purchases
  // below go the other way: own 7 beats counter 1.
  EXPECT_EQ(takeNextNumber(second, shared.text(), OrderFamily::Orders), 101);
  EXPECT_EQ(takeNextNumber(first, shared.text(), OrderFamily::Orders), 102);
  EXPECT_EQ(first.nextOrder, 103);
  EXPECT_EQ(second.nextOrder, 102);
  // Each series counts on its own.
  EXPECT_EQ(takeNextNumber(second, shared.text(), OrderFamily::Purchases), 0);
  EXPECT_EQ(takeNextNumber(first, shared.text(), OrderFamily::Purchases), 7);
  EXPECT_EQ(takeNextNumber(first, shared.text(), OrderFamily::Subscriptions), 0);
  // The lines hold orders, subscriptions and purchases, in this order.
  EXPECT_EQ(readFile(shared / "NUMMERN.NET"), "103\r\n1\r\n8\r\n");
}

TEST(SharedNumbers, AnUnreadableCounterLetsTheOwnNumberHoldAndAFailedWriteChangesNothing) {
  TempDir shared;
  // Text, a negative number and a missing line all count as 0.
  writeFile(shared / "NUMMERN.NET", "kaputt\r\n-5\r\n");
  Settings settings;
  settings.nextOrder = 42;
  EXPECT_EQ(takeNextNumber(settings, shared.text(), OrderFamily::Orders), 42);
  EXPECT_EQ(readFile(shared / "NUMMERN.NET"), "43\r\n0\r\n0\r\n");

  Settings elsewhere;
  elsewhere.nextOrder = 9;
  EXPECT_THROW(takeNextNumber(elsewhere, (shared / "fehlt").string(), OrderFamily::Orders), Failure);
  EXPECT_EQ(elsewhere.nextOrder, 9);
}

} // namespace
} // namespace bilvano
