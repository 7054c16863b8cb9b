#include "backup/backup_run.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "base/paths.h"
#include "store/copy_file.h"
#include "store/record_store.h"

namespace bilvano {
namespace {

// Opens every file of the set once, as the classic backup did: a missing file is created
// empty (so the backup holds the whole set), a torn tail is reported, a lagging order
// extension file is filled up. The files are closed again before anything is copied.
void openWholeSet(RecordStore& records) {
  // The command's own family is kept, also when a file cannot be opened.
  struct KeepFamily {
    RecordStore& records;
    OrderFamily family;
    ~KeepFamily() {
      try {
        records.setOrderFamily(family);
      } catch (const Failure&) {
        // Only when a failure is already on its way; that one is reported.
      }
    }
  } keep{records, records.orderFamily()};
  for (auto id : {RecordFileId::Customers, RecordFileId::Articles, RecordFileId::Stock, RecordFileId::LineItems,
                  RecordFileId::Supplements, RecordFileId::SecondAddresses, RecordFileId::PartsLists,
                  RecordFileId::DirectArticles, RecordFileId::Employees})
    records.open(id);
  for (auto each : {OrderFamily::Orders, OrderFamily::Subscriptions, OrderFamily::Purchases}) {
    records.setOrderFamily(each);
    records.open(RecordFileId::OrderMain);
  }
  records.closeAll();
}

// Drives A: and B: are the floppy drives the user is asked to fill.
bool namesFloppyDrive(std::string_view directory) {
  return directory.size() >= 2 && directory[1] == ':' && (capital(directory[0]) == 'A' || capital(directory[0]) == 'B');
}

bool isRootDirectory(const std::filesystem::path& path) {
  std::error_code error;
  const auto full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  return !error && full == full.root_path();
}

void refuse(Desktop& desktop, const std::string& text) {
  desktop.showMessage(text, MessageIcon::Stop, ButtonSet::Abort);
}

std::string directoryNamed(std::string_view directory) {
  return cp1252("Das Sicherungsverzeichnis ") + std::string(directory);
}

// A directory that cannot take the backup whatever medium is in the drive.
bool refusedBeforeThePrompt(Desktop& desktop, std::string_view directory) {
  if (directory.empty()) {
    refuse(desktop, cp1252("Es ist kein Sicherungsverzeichnis eingestellt.|"
                           "Bitte tragen Sie unter Sicherungseinstellungen eines ein."));
    return true;
  }
  if (isRootDirectory(nativePath(directory))) {
    refuse(desktop, directoryNamed(directory) + cp1252(" ist das Stammverzeichnis|"
                                                       "dieses Rechners; dorthin wird nicht gesichert.|"
                                                       "Bitte tragen Sie unter Sicherungseinstellungen|"
                                                       "ein Verzeichnis ein, z. B. ein Verzeichnis auf|"
                                                       "dem eingehängten Datenträger."));
    return true;
  }
  return false;
}

// A directory that is not there (also after the floppy prompt) or is a file.
bool refusedAfterThePrompt(Desktop& desktop, std::string_view directory) {
  const auto path = nativePath(directory);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  if (std::filesystem::exists(path, error))
    refuse(desktop, directoryNamed(directory) + cp1252("|ist eine Datei, kein Verzeichnis."));
  else
    refuse(desktop, directoryNamed(directory) + cp1252("|gibt es nicht (Datenträger nicht eingelegt?)."));
  return true;
}

std::string copyFailureReason(std::int32_t result) {
  switch (result) {
  case copy_error::sourceUnreadable: return cp1252("Die Datei kann nicht gelesen werden.");
  case copy_error::targetUnwritable:
    return cp1252("Im Sicherungsverzeichnis kann keine Datei angelegt|werden (schreibgeschützt?).");
  case copy_error::readFailed: return cp1252("Lesefehler beim Kopieren.");
  case copy_error::writeFailed:
    return cp1252("Schreibfehler beim Kopieren (Datenträger voll,|oder ein Verzeichnis dieses Namens?).");
  case copy_error::tooLarge: return cp1252("Die Datei ist größer als 2 GB.");
  default: return cp1252("Fehler ") + std::to_string(result) + cp1252(" beim Kopieren.");
  }
}

void reportCopyFailure(Desktop& desktop, const std::filesystem::path& target, const std::string& reason) {
  MessageValues values;
  values.backupFailure = displayPath(target) + "|" + reason;
  showMessage(desktop, 47, ButtonSet::Abort, values);
}

// The bytes the copies need, and what replacing the older copies in the target frees.
struct Space {
  std::uint64_t needed = 0;
  std::uint64_t replaced = 0;
};

Space spaceFor(const std::vector<BackupItem>& items, const std::string& directory) {
  Space space;
  for (const auto& item : items) {
    space.needed += sizeOfFile(item.source);
    space.replaced += sizeOfFile(fileInDirectory(directory, item.name));
  }
  return space;
}

// The stored directory ends with its separator from now on: "D:\SICHER" becomes
// "D:\SICHER\"; a directory written with "/" only gets "/".
void endWithSeparator(std::string& directory) {
  if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/')) return;
  const bool slashes = directory.find('/') != std::string::npos && directory.find('\\') == std::string::npos;
  directory += slashes ? '/' : '\\';
}

void step(const BackupServices& services, std::string_view what, const std::string& name) {
  if (services.stepHook) services.stepHook(std::string(what) + " " + utf8FromCp1252(name));
}

// Copies the files in order; the first failure ends the run.
BackupOutcome copyAll(BackupServices& services, const std::vector<BackupItem>& items,
                      const std::string& directory, std::vector<CopiedFile>& copied) {
  for (const auto& item : items) {
    const auto target = fileInDirectory(directory, item.name);
    step(services, "copy", item.name);
    std::error_code error;
    if (!std::filesystem::exists(item.source, error)) {
      // A configuration never written: an older copy in the target would bring back
      // settings that are not this data's.
      if (std::filesystem::is_regular_file(target, error) && ::unlink(target.c_str()) != 0) {
        reportCopyFailure(services.desktop, target, cp1252("Die ältere Sicherung dieser Datei kann nicht|"
                                                           "gelöscht werden: ") +
                                                        cp1252(std::strerror(errno)));
        return BackupOutcome::Failed;
      }
      copied.push_back({item.name, std::nullopt});
      continue;
    }
    const std::int32_t result = copyFile(item.source, target, CopyMode::Exact);
    if (result < 0) {
      reportCopyFailure(services.desktop, target, copyFailureReason(result));
      return BackupOutcome::Failed;
    }
    copied.push_back({item.name, result});
    step(services, "copied", item.name);
  }
  return BackupOutcome::Completed;
}

} // namespace

std::optional<std::uint64_t> freeSpaceOf(const std::filesystem::path& directory) {
  std::error_code error;
  const auto info = std::filesystem::space(directory, error);
  if (error) return std::nullopt;
  return info.available;
}

BackupResult runBackup(BackupServices& services) {
  BackupResult result;
  Settings& settings = services.settings;
  openWholeSet(services.records);
  const RecordCounts counts = currentRecordCounts(services.records.programDirectory());
  const auto items = backupItems(services.records.programDirectory(), services.configurationInUse);

  const std::string directory(trim(settings.backupDirectory));
  result.outcome = BackupOutcome::Refused;
  if (refusedBeforeThePrompt(services.desktop, directory)) return result;
  if (namesFloppyDrive(directory)) {
    MessageValues values;
    values.backupDirectory = directory;
    if (showMessage(services.desktop, 49, ButtonSet::YesNo, values) == 2) {
      result.outcome = BackupOutcome::Declined;
      return result;
    }
  }
  if (refusedAfterThePrompt(services.desktop, directory)) return result;

  // Measured now that the medium is in: the older copies that are replaced free their room.
  const Space space = spaceFor(items, directory);
  const std::uint64_t free = services.freeSpace(nativePath(directory)).value_or(0) + space.replaced;
  if (space.needed > free) {
    showMessage(services.desktop, 46, ButtonSet::Abort);
    result.outcome = BackupOutcome::NotEnoughSpace;
    return result;
  }

  settings.backupDirectory = directory;
  endWithSeparator(settings.backupDirectory);
  services.desktop.setBusy(true);
  result.outcome = copyAll(services, items, directory, result.copied);
  services.desktop.setBusy(false);
  if (result.outcome == BackupOutcome::Completed)
    settings.backupCounts = {counts.customers, counts.articles, counts.orders};
  return result;
}

BackupResult backupNow(BackupServices& services) {
  if (showMessage(services.desktop, 48, ButtonSet::YesNo) != 1) return {};
  return runBackup(services);
}

DueKinds dueKinds(const Settings& settings, const RecordCounts& counts) {
  const std::array<double, kBackupKinds> current = {counts.customers, counts.articles, counts.orders};
  DueKinds due{};
  for (std::size_t kind = 0; kind < kBackupKinds; ++kind)
    due[kind] = settings.backupIntervals[kind] + settings.backupCounts[kind] <= current[kind];
  return due;
}

BackupCheckResult backupCheck(BackupServices& services) {
  BackupCheckResult result;
  const RecordCounts counts = currentRecordCounts(services.records.programDirectory());
  result.due = dueKinds(services.settings, counts);
  if (result.due == DueKinds{}) return result;

  result.asked = true;
  if (showMessage(services.desktop, 48, ButtonSet::YesNo) == 1) {
    result.answeredYes = true;
    result.backup = runBackup(services);
    return result;
  }
  const std::array<double, kBackupKinds> current = {counts.customers, counts.articles, counts.orders};
  for (std::size_t kind = 0; kind < kBackupKinds; ++kind)
    if (result.due[kind]) services.settings.backupCounts[kind] = current[kind];
  if (services.writeConfiguration) services.writeConfiguration();
  return result;
}

} // namespace bilvano
