/*
 * Keeps the handlers that CommandWrapper looks up by command number.
 */
#include "core/command_table.h"

namespace bilvano {

void CommandTable::add(int number, CommandHandler handler) {
  handlers_[number] = std::move(handler);
}

bool CommandTable::isBuilt(int number) const { return handlers_.count(number) != 0; }

// The pointer survives adding other numbers, since std::map never moves its elements.
const CommandHandler* CommandTable::find(int number) const {
  const auto found = handlers_.find(number);
  return found == handlers_.end() ? nullptr : &found->second;
}

} // namespace bilvano
