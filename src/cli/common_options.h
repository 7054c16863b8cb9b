#pragma once
// Options several verbs share: --family and --mode of the lists.
#include <optional>
#include <string>

#include "store/list_lines.h"
#include "store/record_store.h"

namespace bilvano::cli {

struct Context;

// Each returns nullopt after printing the German message for bad input.

// orders, subscriptions or purchases.
std::optional<OrderFamily> familyOption(const Context& context, const std::string& name);
// fixed, compressed or true.
std::optional<ListMode> listModeOption(const Context& context, const std::string& name);

} // namespace bilvano::cli
