// The verbs of backup and data maintenance: backup, backup-check, restore, volumes and
// delete-data. Each holds the single-user lock around its work with the record files.
#include <ostream>

#include "backup/backup_run.h"
#include "backup/data_deletion.h"
#include "backup/data_volumes.h"
#include "backup/restore.h"
#include "base/cp1252.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "cli/json_line.h"
#include "config/configuration_file.h"
#include "store/record_store.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

// Releases the lock when the verb ends, however it ends.
struct LockRelease {
  // A reference, so the lock must outlive this object. The verbs declare it after the Application
  // that owns the lock, and it is therefore destroyed first.
  SingleUserLock& lock;
  ~LockRelease() { lock.release(); }
};

// Options of the form --yes and --NAME VALUE; false (with the message printed) for
// anything else.
struct Options {
  bool yes = false;
  std::optional<std::string> to;   // backup --to
  std::optional<std::string> from; // restore --from
  // Arguments without leading "--", in the order given; each verb decides whether it accepts them.
  std::vector<std::string> words;
};

// takesTo and takesFrom say which options the verb knows. status is written only when the result
// is false, and the caller then returns it as its exit code.
bool readOptions(Context& context, Options& options, bool takesTo, bool takesFrom, int& status) {
  for (std::size_t i = 0; i < context.arguments.size(); ++i) {
    const std::string& argument = context.arguments[i];
    const bool hasValue = i + 1 < context.arguments.size();
    if (argument == "--yes") {
      options.yes = true;
    } else if (takesTo && argument == "--to" && hasValue) {
      // Stepping i here consumes the value, so the loop does not take it for a word of its own.
      options.to = context.arguments[++i];
    } else if (takesFrom && argument == "--from" && hasValue) {
      options.from = context.arguments[++i];
    } else if (argument.rfind("--", 0) == 0) {
      // Also reached by an option the verb does not take, and by --to or --from as the last
      // argument, because hasValue is false there.
      status = context.badInput("Die Angabe \"" + argument + "\" ist hier unbekannt oder ohne Wert.");
      return false;
    } else {
      options.words.push_back(argument);
    }
  }
  // Must come before the verb opens any dialogue, and is reached only when all arguments could be
  // read.
  context.desktop.answerYes(options.yes);
  return true;
}

// "NAME<TAB>BYTES" per file, "NAME<TAB>-" for a source that does not exist.
void printCopied(Context& context, const BackupResult& result) {
  for (const auto& file : result.copied)
    context.out << utf8FromCp1252(file.name) << '\t' << (file.bytes ? std::to_string(*file.bytes) : "-") << '\n';
}

// The write callback holds a reference to the application and saves the settings as they stand
// when it is called. The services must therefore not outlive the application.
BackupServices servicesOf(Application& application) {
  return {application.settings(), application.records(), application.desktop(), application.configurationFile().path(),
          [&application] { application.configurationFile().write(application.settings()); },
          freeSpaceOf, {}};
}

int statusOf(const BackupResult& result) {
  return result.outcome == BackupOutcome::Completed ? kExitOk : kExitFailure;
}

} // namespace

// Arguments are checked and the directory converted before the lock is taken, so bad input ends
// the verb before the application is started.
int backupVerb(Context& context) {
  Options options;
  int status = kExitOk;
  if (!readOptions(context, options, true, false, status)) return status;
  if (!options.words.empty()) return context.badInput("backup kennt nur --to VERZEICHNIS und --yes.");
  std::optional<std::string> target;
  if (options.to) {
    target = cp1252FromUtf8(*options.to);
    if (!target) return context.badInput("Das Verzeichnis muss in Windows-1252 darstellbar sein.");
  }

  Application application(context.directories, context.desktop, *context.clock);
  if (!application.lock().acquire()) return kExitLocked;
  LockRelease release{application.lock()};
  application.start();
  Settings& settings = application.settings();
  // --to is for this run only; the stored directory stays.
  const std::string stored = settings.backupDirectory;
  // The replaced directory must be put back before shutDown, which writes the settings; otherwise
  // the directory of this one run would become the stored one.
  if (target) settings.backupDirectory = *target;
  BackupServices services = servicesOf(application);
  const BackupResult result = backupNow(services);
  if (target) settings.backupDirectory = stored;
  // Printed whatever the outcome, so a backup that did not complete still shows the files it lists
  // as copied.
  printCopied(context, result);
  application.shutDown(); // a whole program run: the new counts are written
  return statusOf(result);
}

int backupCheckVerb(Context& context) {
  Options options;
  int status = kExitOk;
  if (!readOptions(context, options, false, false, status)) return status;
  if (!options.words.empty()) return context.badInput("backup-check kennt nur --yes.");

  Application application(context.directories, context.desktop, *context.clock);
  if (!application.lock().acquire()) return kExitLocked;
  LockRelease release{application.lock()};
  application.start();
  BackupServices services = servicesOf(application);
  const BackupCheckResult result = backupCheck(services);
  // When no question was asked there is nothing to report: no output, and exit code kExitOk.
  if (result.asked) {
    static const char* const kinds[] = {"customers", "articles", "orders"};
    std::vector<std::string> due;
    // The names in kinds are matched to result.due by index, so both must keep the same order, and
    // a further backup kind needs a name here.
    for (std::size_t kind = 0; kind < kBackupKinds; ++kind)
      if (result.due[kind]) due.push_back(kinds[kind]);
    context.out << JsonLine().texts("due", due).text("answer", result.answeredYes ? "Ja" : "Nein").str() << '\n';
    printCopied(context, result.backup);
  }
  application.shutDown();
  if (!result.asked) return kExitOk;
  // A declined backup counts as failure, which lets a calling script tell it from a check that
  // found nothing to ask.
  return result.answeredYes ? statusOf(result.backup) : kExitFailure;
}

int volumesVerb(Context& context) {
  if (!context.arguments.empty()) return context.badInput("volumes erwartet keine Angaben.");
  // Works without an Application, so lock and guard are set up here directly. The guard is
  // declared after the lock it refers to and goes first.
  SingleUserLock lock(context.directories.program, context.desktop);
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;
  for (const auto& volume : dataVolumes(context.directories.program))
    context.out << JsonLine()
                       .text("label", utf8FromCp1252(volume.label))
                       .text("count", volume.count)
                       .text("size", volume.size)
                       .str()
                << '\n';
  return kExitOk;
}

int deleteDataVerb(Context& context) {
  Options options;
  int status = kExitOk;
  if (!readOptions(context, options, false, false, status)) return status;
  DataDeletionChoice choice;
  // Words only set flags, so their order and repetition make no difference. One unknown word
  // refuses the whole call before anything is deleted.
  for (const auto& word : options.words) {
    if (word == "orders") choice.orders = true;
    else if (word == "customers") choice.customers = true;
    else if (word == "articles") choice.articles = true;
    else return context.badInput("delete-data kennt orders, customers und articles, nicht \"" + word + "\".");
  }
  // Naming no kind is an error and does not mean "all".
  if (options.words.empty()) return context.badInput("delete-data erwartet orders, customers und/oder articles.");

  SingleUserLock lock(context.directories.program, context.desktop);
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;
  RecordStore records(context.directories.program, context.desktop);
  const DataDeletionResult result = deleteData(records, context.desktop, choice);
  // The removed names are printed even when the deletion stopped, so the output shows what is
  // already gone.
  for (const auto& name : result.removed) context.out << utf8FromCp1252(name) << '\n';
  return result.stopped ? kExitFailure : kExitOk;
}

int restoreVerb(Context& context) {
  Options options;
  int status = kExitOk;
  if (!readOptions(context, options, false, true, status)) return status;
  // --from has no default: without it the verb ends before taking the lock.
  if (!options.from || !options.words.empty()) return context.badInput("restore erwartet --from VERZEICHNIS [--yes].");
  const auto from = cp1252FromUtf8(*options.from);
  if (!from) return context.badInput("Das Verzeichnis muss in Windows-1252 darstellbar sein.");

  SingleUserLock lock(context.directories.program, context.desktop);
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;
  // Put together in Windows-1252, because from has already been converted; "|" starts a new line
  // in the message.
  const std::string question = cp1252("Sollen die Daten aus ") + *from +
                               cp1252("|zurückgeholt werden? Alle jetzigen Daten|werden dabei ersetzt!");
  // 1 is the first button, Yes. Any other answer leaves before restoreBackup is called and gives
  // kExitFailure. The question is asked with the lock already held.
  if (context.desktop.showMessage(question, MessageIcon::Stop, ButtonSet::YesNo) != 1) return kExitFailure;
  // Which configuration file this installation works with, as the program would choose it.
  ConfigurationFile configuration(context.directories.program, context.directories.configurationPath,
                                  context.directories.configurationPathGiven);
  const RestoreResult result = restoreBackup(context.directories.program, configuration.path(), *from, context.desktop);
  // Listed before the outcome is judged, so the names also appear when restored is false.
  for (const auto& name : result.files) context.out << utf8FromCp1252(name) << '\n';
  return result.restored ? kExitOk : kExitFailure;
}

} // namespace bilvano::cli
