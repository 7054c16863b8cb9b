#pragma once
// The list window over customers, articles or stock: a header, a rule and one line per
// listed record; the user moves the highlight and picks a record with Enter or a double
// click. The caller has written the list file before and opens the record form on the
// record picked.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "store/list_lines.h"

class QWidget;

namespace bilvano {

class RecordStore;
struct Settings;

class ListView;

struct ListWindowHooks {
  std::function<void(const std::string& topic)> showHelp; // help topic, Windows-1252
  // The statuses of an order list by name (orders/order_status statusName).
  std::function<std::string(std::uint16_t status)> statusNames;
  // "&Drucken...": prints the list shown through its list form (over `window`); the entry
  // stays greyed without it.
  std::function<void(const ListView& view, QWidget* window)> print;
};

// Shows the list window over `listFile` (an empty or missing file lists every record of the
// kind's file). The display mode is settings byte 8 and changes are kept there. Returns the
// record number picked with Enter (or a double click), nullopt when closed with Esc/close box.
// A record that cannot be read closes the window and is thrown on as Failure.
std::optional<std::int64_t> openListWindow(RecordStore& store, Settings& settings, ListKind kind,
                                           const std::filesystem::path& listFile,
                                           const ListWindowHooks& hooks, QWidget* parent);

} // namespace bilvano
