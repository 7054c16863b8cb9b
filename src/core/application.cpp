#include "core/application.h"

#include "base/cp1252.h"
#include "base/failure_report.h"
#include "base/paths.h"
#include "config/configuration_file.h"
#include "store/record_store.h"
#include "store/single_user_lock.h"
#include "store/start_numbers.h"

namespace bilvano {

Directories resolveDirectories(std::string_view programFile, std::optional<std::string_view> temp,
                               std::string_view commandLine) {
  Directories directories;
  // The program directory is the running program's own directory: record files, form
  // files and the configuration all live there.
  const auto cut = programFile.find_last_of("/\\");
  directories.program = cut == std::string_view::npos ? "" : std::string(programFile.substr(0, cut));
  if (directories.program.empty() && cut == 0) directories.program = "/";
  if (directories.program.empty()) directories.program = ".";

  const std::string_view tempValue = temp ? trim(*temp) : std::string_view();
  directories.temporary = tempValue.empty() ? directories.program : std::string(tempValue);
  if (!tempValue.empty() && (directories.temporary.back() == '\\' || directories.temporary.back() == '/') &&
      directories.temporary.size() > 1)
    directories.temporary.pop_back();

  const std::string_view path = trim(commandLine);
  directories.configurationPath = std::string(path);
  directories.configurationPathGiven = !path.empty();
  return directories;
}

Application::Application(Directories directories, Desktop& desktop, const Clock& clock)
    : directories_(std::move(directories)), desktop_(desktop), clock_(clock),
      configuration_(std::make_unique<ConfigurationFile>(
          directories_.program, directories_.configurationPath, directories_.configurationPathGiven)),
      lock_(directories_.program, desktop),
      records_(std::make_unique<RecordStore>(directories_.program, desktop)),
      help_(directories_.program, desktop, noHelpViewer_) {}

Application::~Application() = default;

void Application::start() {
  const CalendarDate today = clock_.today();
  applyDefaults(settings_, directories_.program, today);

  // The next numbers of a fresh start come from the record counts, read under the lock;
  // when another workstation holds it they stay 0 until the configuration names them.
  try {
    const bool heldBefore = lock_.held();
    if (heldBefore || lock_.acquire()) {
      struct Release {
        SingleUserLock& lock;
        bool keep;
        ~Release() {
          if (!keep) lock.release();
        }
      } release{lock_, heldBefore};
      RecordStore store(directories_.program, desktop_);
      const StartNumbers numbers = scanStartNumbers(store);
      settings_.nextCustomer = numbers.customer;
      settings_.nextArticle = numbers.article;
      settings_.nextStock = numbers.stock;
      settings_.nextOrder = numbers.order;
      settings_.nextSubscription = numbers.subscription;
      settings_.nextPurchase = numbers.purchase;
    }
  } catch (const Failure& failure) {
    reportFailure(desktop_, failure);
  }

  applyDefaults(settings_, directories_.program, today);
  try {
    configurationMissing_ = configuration_->read(settings_, today, desktop_).missing;
  } catch (const Failure& failure) {
    // The damaged file could not be written anew; the settings are repaired in memory
    // and the next write tries again.
    reportFailure(desktop_, failure);
  }
}

StartupActions Application::startupActions() const {
  StartupActions actions;
  if (configurationMissing_) {
    actions.firstStartDialogs = true;
    return actions;
  }
  actions.automaticOrdering = (settings_.startupSwitches & startup::OrderAtStart) != 0;
  actions.dunningRun = (settings_.startupSwitches & startup::DunAtStart) != 0;
  return actions;
}

void Application::shutDown() {
  try {
    configuration_->write(settings_);
  } catch (const Failure& failure) {
    reportFailure(desktop_, failure);
  }
  help_.quit();
}

SettingsServices Application::settingsServices() {
  return {settings_, *configuration_, desktop_, clock_, lock_, directories_.program};
}

std::optional<std::filesystem::path> Application::companyLogo() const {
  const std::string& name = settings_.captions[caption::CompanyLogo];
  if (trim(name).empty()) return std::nullopt;
  // A bare file name is looked up in the program directory, like every shipped file.
  const bool bare = name.find_first_of("/\\") == std::string::npos;
  auto path = nativePath(bare ? programFileName(directories_.program, "\\" + name) : name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

} // namespace bilvano
