#pragma once
// "&Sichern...", the backup run and the automatic backup check after a command. They run
// inside the command wrapper (or a bilvano-cli verb) under the single-user lock, with no
// record file open.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backup/backup_set.h"
#include "config/settings.h"
#include "platform/desktop.h"

namespace bilvano {

class RecordStore;

// The bytes free for new files in a directory; nullopt when it cannot be told (an unusable
// drive), which counts as nothing free.
using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const std::filesystem::path& directory)>;
std::optional<std::uint64_t> freeSpaceOf(const std::filesystem::path& directory);

struct BackupServices {
  Settings& settings;
  RecordStore& records; // the program's record files; closed again before copying
  Desktop& desktop;
  std::filesystem::path configurationInUse;
  // Writes the configuration file (a declined backup question stores the counts at once).
  std::function<void()> writeConfiguration;
  FreeSpaceQuery freeSpace = freeSpaceOf;
  // Called before and after every file is copied ("copy Kunden.ARD", "copied Kunden.ARD"),
  // so tests can end the run there as a crash would.
  std::function<void(std::string_view step)> stepHook;
};

struct CopiedFile {
  std::string name;                  // as in the backup directory (Windows-1252)
  std::optional<std::int64_t> bytes; // nullopt: the source did not exist
};

enum class BackupOutcome {
  Completed,      // every file copied; the counts at last backup are the current ones
  Declined,       // a question (48, or 49 for the floppy) was answered "Nein"
  Refused,        // no usable backup directory: a message named it
  NotEnoughSpace, // message 46
  Failed,         // a copy failed: message 47 with the file and the reason
};

struct BackupResult {
  BackupOutcome outcome = BackupOutcome::Declined;
  std::vector<CopiedFile> copied; // the files done, in order
};

// The backup run: opens the whole record-file set (missing files are created empty), then
// checks the backup directory, asks for the floppy (message 49, drives A: and B:), checks
// the free space (message 46), copies every file exactly, each one written beside its
// target and renamed, and on success sets the counts at last backup. Throws Failure when
// a record file cannot be opened.
BackupResult runBackup(BackupServices& services);

// "&Sichern...": message 48, and on "Ja" the backup run.
BackupResult backupNow(BackupServices& services);

// The kinds of records a backup is offered for: customers, articles, orders.
inline constexpr std::size_t kBackupKinds = 3;
using DueKinds = std::array<bool, kBackupKinds>;

// Which kinds have grown by their interval since the last backup (an interval of 0 is
// due after every command).
DueKinds dueKinds(const Settings& settings, const RecordCounts& counts);

struct BackupCheckResult {
  DueKinds due{};
  bool asked = false;        // message 48 was shown
  bool answeredYes = false;
  BackupResult backup;       // when answered "Ja"
};

// The automatic backup check: when a kind is due, message 48; "Ja" runs the backup,
// anything else sets the due kinds' counts to the current ones and writes the
// configuration, so the question comes back only after another interval. Throws Failure
// (a file that cannot be opened, a configuration that cannot be written).
BackupCheckResult backupCheck(BackupServices& services);

} // namespace bilvano
