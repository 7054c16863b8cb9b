/*
 * Hands out record numbers by reading a text file of three counters, taking the larger of its
 * entry and the caller's own next number, and writing the raised counters back. Reading and
 * replacing are separate steps, so the lock held by the caller is what keeps two workstations from
 * drawing the same number. The settings change in memory alone.
 */
#include "config/shared_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "base/atomic_file.h"
#include "base/failure.h"
#include "base/paths.h"

namespace bilvano {
namespace {

using Counters = std::array<double, 3>; // orders, subscriptions, purchases

Counters readCounters(const std::filesystem::path& path) {
  Counters counters{};
  std::string content;
  try {
    content = readWholeFile(path);
  } catch (const Failure&) {
    return counters;
  }
  std::istringstream lines(content);
  std::string line;
  for (double& counter : counters) {
    if (!std::getline(lines, line)) break;
    char* end = nullptr;
    const double value = std::strtod(line.c_str(), &end);
    // strtod stops at the CR that getline leaves, and anything but a positive finite number keeps
    // the counter at 0; 12.7 counts as 12.
    if (end != line.c_str() && std::isfinite(value) && value > 0) counter = std::floor(value);
  }
  return counters;
}

std::string formatCounters(const Counters& counters) {
  std::string content;
  for (const double counter : counters) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f\r\n", counter);
    content += text;
  }
  return content;
}

double& ownNext(Settings& settings, OrderFamily family) {
  switch (family) {
  case OrderFamily::Subscriptions:
    return settings.nextSubscription;
  case OrderFamily::Purchases:
    return settings.nextPurchase;
  case OrderFamily::Orders:
    break;
  }
  return settings.nextOrder;
}

} // namespace

double takeNextNumber(Settings& settings, std::string_view programDirectory, OrderFamily family) {
  const std::filesystem::path path = nativePath(programFileName(programDirectory, kSharedNumbersFileName));
  Counters counters = readCounters(path);
  double& own = ownNext(settings, family);
  double& shared = counters[static_cast<std::size_t>(family)];
  // With 120 in the settings and 135 in the file, the record gets 135 and both then stand at 136.
  const double number = std::max(own, shared);
  shared = number + 1;
  // Has to come before own is raised: a Failure here then leaves the settings as they were.
  replaceFileAtomically(path, formatCounters(counters));
  own = number + 1;
  return number;
}

} // namespace bilvano
