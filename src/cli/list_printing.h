#pragma once
// Printing a list through its list form, shared by print-list and order-list.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/print_output.h"
#include "core/application.h"
#include "store/list_file.h"

namespace bilvano::cli {

// Writes "\DruckLst.TMP" with `kind` and `records` and prints the list form `form` (a
// stored path) `copies` times to `output`. The caller holds the lock.
int printThroughListForm(Context& context, Application& application, PrintListKind kind,
                         const std::vector<std::int64_t>& records, const std::string& form, int copies,
                         const PrintOutput& output);

} // namespace bilvano::cli
