#pragma once
// The handlers of the main menu's commands by command number. A subsystem adds its
// handlers when it is built; a number without a handler is not built yet, and its menu
// entry and toolbar button stay greyed.
#include <functional>
#include <map>

namespace bilvano {

using CommandHandler = std::function<void()>;

class CommandTable {
public:
  // Registers the handler of `number`; a second registration replaces the first.
  void add(int number, CommandHandler handler);

  bool isBuilt(int number) const;

  // The handler, or nullptr when the number has none (titles, separators, end markers and
  // commands not built yet).
  const CommandHandler* find(int number) const;

private:
  std::map<int, CommandHandler> handlers_;
};

} // namespace bilvano
