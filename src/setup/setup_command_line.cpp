/*
 * Runs the installation and the workstation set-up from command-line arguments, without windows. A
 * parse function yields the options, or nothing once it has written the error and usage text; the
 * matching run function then checks its directories, calls the set-up logic and turns the outcome
 * into an exit status. Paths of files created go to `out` and messages to `err`, so a script can
 * read the paths alone. Messages of the logic are Windows-1252 and are converted before they are
 * printed.
 */
#include "setup/setup_command_line.h"

#include <ostream>
#include <system_error>

#include "base/cp1252.h"
#include "setup/installation_target.h"
#include "setup/installer.h"
#include "setup/workstation.h"

namespace bilvano {

const char* const kSetzlingUsage =
    "Aufruf: setzling [--source VERZEICHNIS] [--target VERZEICHNIS [--no-menu]]\n"
    "  ohne --target             mit Titelbild und Dialog \"ZAV-Vizirov Installierung\"\n"
    "  --source VERZEICHNIS      Installationsmedium (Vorgabe: das Verzeichnis von setzling)\n"
    "  --target VERZEICHNIS      installiert ohne Fenster in dieses Verzeichnis und nennt\n"
    "                            jede installierte Datei\n"
    "  --no-menu                 ohne Einträge im Anwendungsmenü\n"
    "Rückgabewert: 0 erledigt, 1 Fehler, 2 falscher Aufruf.\n";

const char* const kKopplungUsage =
    "Aufruf: kopplung [--dir VERZEICHNIS]\n"
    "  richtet diesen Arbeitsplatz ohne Fenster ein: eine eigene Konfigurationsdatei im\n"
    "  gemeinsamen Programmverzeichnis und ein Menüeintrag, der BILVANO damit startet;\n"
    "  nennt die neue Konfigurationsdatei. Ohne Argumente und mit Anzeige: mit Fenstern.\n"
    "  --dir VERZEICHNIS         Programmverzeichnis (Vorgabe: das Verzeichnis von kopplung)\n"
    "Rückgabewert: 0 erledigt, 1 Fehler, 2 falscher Aufruf.\n";

namespace {

// Walks the arguments: each option is a flag or takes the next argument as its value.
class OptionReader {
public:
  // The arguments and the stream are held by reference and must outlive the reader.
  OptionReader(const std::vector<std::string>& arguments, const char* program, const char* usage,
               std::ostream& err)
      : arguments_(arguments), program_(program), usage_(usage), err_(err) {}

  bool done() const { return at_ >= arguments_.size(); }
  // There is no range check here; call done() first, as the parse loops and value() do.
  const std::string& next() { return arguments_[at_++]; }
  // Takes the next argument as it stands, even one beginning with "--". Only the end of the list
  // counts as a missing value.
  std::optional<std::string> value(const std::string& option) {
    if (done()) {
      fail("Zu " + option + " fehlt der Wert.");
      return std::nullopt;
    }
    return next();
  }
  // Only reports; the caller has to stop by returning nothing.
  void fail(const std::string& message) {
    err_ << program_ << ": " << message << "\n\n" << usage_;
  }

private:
  const std::vector<std::string>& arguments_;
  const char* program_;
  const char* usage_;
  std::ostream& err_;
  std::size_t at_ = 0;
};

} // namespace

std::string utf8MessageLines(const std::string& cp1252Message) {
  std::string text = utf8FromCp1252(cp1252Message);
  for (char& c : text)
    if (c == '|') c = '\n';
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text + "\n";
}

std::optional<SetzlingOptions> parseSetzlingOptions(const std::vector<std::string>& arguments,
                                                    std::ostream& err) {
  OptionReader reader(arguments, "setzling", kSetzlingUsage, err);
  SetzlingOptions options;
  while (!reader.done()) {
    const std::string option = reader.next();
    if (option == "--help") {
      // Only sets a flag and reading goes on, so an unknown option after --help is still an error.
      // Showing the usage is left to the caller.
      options.usage = true;
    } else if (option == "--no-menu") {
      options.noMenu = true;
    } else if (option == "--source") {
      const auto value = reader.value(option);
      if (!value) return std::nullopt;
      options.source = *value;
    } else if (option == "--target") {
      const auto value = reader.value(option);
      if (!value) return std::nullopt;
      // Kept as typed, because installationTarget interprets backslashes and drive letters itself.
      // A repeated option replaces the earlier value.
      options.target = *value;
    } else {
      reader.fail("Unbekannte Option " + option + ".");
      return std::nullopt;
    }
  }
  // Tested after the loop, since --no-menu may stand before --target; a call for help is exempt.
  if (options.noMenu && !options.target && !options.usage) {
    reader.fail("--no-menu gilt nur zusammen mit --target.");
    return std::nullopt;
  }
  return options;
}

std::optional<KopplungOptions> parseKopplungOptions(const std::vector<std::string>& arguments,
                                                    std::ostream& err) {
  OptionReader reader(arguments, "kopplung", kKopplungUsage, err);
  KopplungOptions options;
  while (!reader.done()) {
    const std::string option = reader.next();
    if (option == "--help") {
      options.usage = true;
    } else if (option == "--dir") {
      const auto value = reader.value(option);
      if (!value) return std::nullopt;
      options.directory = *value;
    } else {
      reader.fail("Unbekannte Option " + option + ".");
      return std::nullopt;
    }
  }
  return options;
}

int installWithoutWindows(const SetzlingOptions& options, const std::filesystem::path& source,
                          const std::filesystem::path& currentDirectory, ProgramGroups& groups,
                          std::ostream& out, std::ostream& err) {
  std::error_code error;
  if (!std::filesystem::is_directory(source, error)) {
    err << "setzling: Das Installationsmedium " << source.string() << " gibt es nicht.\n";
    return kSetupBadInput;
  }
  // Without --target the empty text leads to the folder "BILVANO" in the current directory. This
  // and the check below come before install, so a refused path leaves no directory behind.
  const std::filesystem::path target = installationTarget(options.target.value_or(""), currentDirectory);
  if (const auto problem = unusableDirectory(target)) {
    err << "setzling: " << target.string() << ": " << utf8FromCp1252(*problem) << '\n';
    return kSetupBadInput;
  }
  InstallationHooks hooks;
  // Flushed per file, so a program reading the output sees each path before the next copy starts.
  hooks.installed = [&out](const std::filesystem::path& file) { out << file.string() << '\n' << std::flush; };
  // options.noMenu is not read here; whether a menu is written depends on the `groups` passed in.
  const InstallationReport report = install(source, target, groups, hooks);
  err << utf8MessageLines(installationMessage(report));
  return report.succeeded() ? kSetupDone : kSetupFailed;
}

int setUpWorkstationWithoutWindows(const std::filesystem::path& programDirectory,
                                   ProgramGroups& groups, std::ostream& out, std::ostream& err) {
  std::error_code error;
  if (!std::filesystem::is_directory(programDirectory, error)) {
    err << "kopplung: Das Programmverzeichnis " << programDirectory.string() << " gibt es nicht.\n";
    return kSetupBadInput;
  }
  std::filesystem::path directory = std::filesystem::absolute(programDirectory).lexically_normal();
  // Normalising "/srv/zav/" keeps the final slash, which counts as an empty file name; the parent
  // is then "/srv/zav". The root has no file name either and must stay as it is.
  if (!directory.has_filename() && directory != directory.root_path()) directory = directory.parent_path();
  if (const auto problem = unusableDirectory(directory)) {
    err << "kopplung: " << directory.string() << ": " << utf8FromCp1252(*problem) << '\n';
    return kSetupBadInput;
  }
  const WorkstationSetUp result = setUpWorkstation(directory, groups);
  // On failure only `err` is written to, so a path on `out` means the set-up was completed.
  if (!result.done()) {
    err << utf8MessageLines(result.message);
    return kSetupFailed;
  }
  out << result.configurationFile.string() << '\n';
  return kSetupDone;
}

} // namespace bilvano
