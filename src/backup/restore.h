#pragma once
// Putting a backup back: the record files and the configuration from a backup directory
// replace those of the program directory, all together or not at all.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace bilvano {

struct RestoreResult {
  bool restored = false;
  std::vector<std::string> files; // the names put back, in order
};

// Checks the backup first: every record file of the set must be there and hold whole
// records; otherwise a message names the first file that is missing or torn and nothing
// changes. A configuration file of the backup ("BILVANO.CFG", or the one in use under its
// own name) is put back with them. The new files are written beside their targets and put
// in place under a journal (store/replacement_set.h), so a crash leaves either the old set
// or the new one. Must run under the single-user lock with no record file open.
// Throws Failure when reading or writing fails (nothing changed before the journal).
RestoreResult restoreBackup(const std::string& programDirectory, const std::filesystem::path& configurationInUse,
                            const std::string& backupDirectory, Desktop& desktop,
                            std::function<void(std::string_view step)> stepHook = {});

} // namespace bilvano
