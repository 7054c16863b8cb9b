#pragma once
// FIELD=VALUE arguments of the verbs that fill a record (search templates, new records).
#include <string>
#include <vector>

#include "cli/context.h"
#include "store/record.h"

namespace bilvano::cli {

// Sets each named field of `record`: text fields take the value as typed (Windows-1252,
// at most the field's width less one, as the forms allow), number fields a number.
// Returns false after printing a German message for the first bad argument.
bool assignFields(Record& record, const std::vector<std::string>& assignments, const Context& context);

} // namespace bilvano::cli
