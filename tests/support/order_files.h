#pragma once
// A program directory with customers and articles for the tests of orders: the files
// are written directly, as a finished installation holds them.
#include <cstdint>
#include <string>

#include "config/settings.h"
#include "platform/clock.h"
#include "store/record.h"
#include "store/record_store.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano::testing {

struct ArticleSpec {
  std::string number;
  std::string vk;          // 1. VK
  std::string vk2 = "";
  std::string vk3 = "";
  std::string ek = "";
  std::string vatClass = "0";
  std::int32_t flags = 0;  // articleflag bits
  std::string description = "";
};

class OrderFiles {
public:
  // Settings of a fresh installation (19 % in class 0, 7 % in class 1, prices including
  // VAT), next order number 100, today 16.12.2026.
  OrderFiles();

  // Appends a customer; with a price level or a discount it gets a supplementary record.
  std::int32_t addCustomer(const std::string& name, bool vatFree = false, int priceLevel = 0, int discount = 0);
  // Appends an article (UTF-8 texts).
  std::int64_t addArticle(const ArticleSpec& spec);
  void deleteArticle(std::int64_t n);

  Record storedOrder(std::int64_t n);
  Record storedExtension(std::int64_t n);
  Record storedPosition(std::int64_t n);
  std::int64_t count(RecordFileId id);
  // Appends an order record as it stands (and a fresh extension).
  std::int64_t putOrder(const Record& order);
  // Writes position n directly (for damaged chains).
  void putPosition(std::int64_t n, std::int32_t article, double quantity, double price, double next,
                   double discount = 0);

  static constexpr CalendarDate kToday{16, 12, 2026};
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  RecordStore store{dir.text(), desktop};
  std::int64_t printPosition = 0;
};

} // namespace bilvano::testing
