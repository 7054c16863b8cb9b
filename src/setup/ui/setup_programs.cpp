/*
 * Starts the two set-up programs: each parses its arguments, prints the usage if asked, and then
 * works either without windows or with a dialog above a title screen. The installer takes the
 * windowless way when a target is named and refuses to run without a display otherwise. The
 * workstation set-up takes it for any argument and also when there is no display. QApplication is
 * created on the windowed way alone, after these decisions.
 */
#include "setup/ui/setup_programs.h"

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "core/ui/bilvano_app.h"
#include "platform/qt/qt_desktop.h"
#include "setup/desktop_menu.h"
#include "setup/installation_target.h"
#include "setup/setup_command_line.h"
#include "setup/setup_texts.h"
#include "setup/title_picture.h"
#include "setup/ui/install_dialog.h"
#include "setup/ui/title_screen.h"
#include "setup/ui/workstation_dialog.h"

namespace bilvano {
namespace {

// The directory of the running program file: the installation medium of setzling, the
// shared program directory of kopplung.
std::filesystem::path ownDirectory() {
  // The link leads to the program file itself, so the result does not depend on the directory the
  // program was started from.
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : program.parent_path();
}

std::filesystem::path currentDirectory() {
  // The error_code overload reports a current directory that has been deleted instead of throwing;
  // "/" then stands in for it.
  std::error_code error;
  const auto directory = std::filesystem::current_path(error);
  return error ? std::filesystem::path("/") : directory;
}

// A variable that is set but empty counts as not set. QT_QPA_PLATFORM is accepted too, since it
// can select a Qt platform that needs neither display server.
bool hasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(variable); value && *value) return true;
  return false;
}

// Skips the program name in argv[0]; argc must be at least 1.
std::vector<std::string> argumentsOf(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

} // namespace

int runSetzling(int argc, char** argv) {
  const auto options = parseSetzlingOptions(argumentsOf(argc, argv), std::cerr);
  if (!options) return kSetupBadInput;
  if (options->usage) {
    std::cout << kSetzlingUsage;
    return kSetupDone;
  }
  // A named source is made absolute and its "." and ".." parts are resolved in the text alone,
  // without following symbolic links.
  const std::filesystem::path source =
      options->source ? std::filesystem::absolute(*options->source).lexically_normal() : ownDirectory();
  DesktopMenu menu(menuLocationsOfThisProcess());
  if (options->target) {
    NoProgramGroups noMenu;
    // The cast gives both branches of the conditional the common type ProgramGroups; the two
    // classes would not convert to each other.
    return installWithoutWindows(*options, source, currentDirectory(),
                                 options->noMenu ? static_cast<ProgramGroups&>(noMenu) : menu,
                                 std::cout, std::cerr);
  }
  if (!hasDisplay()) {
    std::cerr << "setzling: Es gibt keine Anzeige; ohne Fenster installiert setzling mit --target.\n\n"
              << kSetzlingUsage;
    return kSetupBadInput;
  }

  QApplication application(argc, argv);
  applyDesktopLook(application);
  QImage picture;
  // Bytes that Qt cannot decode as BMP leave the image null, just as a missing picture does, and
  // the title screen then paints without it.
  if (const auto bytes = titlePicture(source))
    picture = QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()),
                               static_cast<int>(bytes->size()), "BMP");
  TitleScreen title(QString::fromUtf8(setup_texts::kInstallerSubtitle), picture);
  title.showCoveringTheScreen();
  QtDesktop desktop(QString::fromUtf8(setup_texts::kInstallerCaption));
  // The dialog is a child of the title screen and both live on the stack. It must be declared
  // after its parent so that it is destroyed first; otherwise the parent would delete it as its
  // child.
  InstallDialog dialog(source, currentDirectory(),
                       proposedTarget(userHome([](const char* name) { return std::getenv(name); })),
                       menu, desktop, &title);
  // The dialog's result is not passed on, so the exit code is kSetupDone after a cancel as well.
  dialog.exec();
  return kSetupDone;
}

int runKopplung(int argc, char** argv) {
  const auto options = parseKopplungOptions(argumentsOf(argc, argv), std::cerr);
  if (!options) return kSetupBadInput;
  if (options->usage) {
    std::cout << kKopplungUsage;
    return kSetupDone;
  }
  const std::filesystem::path directory = options->directory ? *options->directory : ownDirectory();
  DesktopMenu menu(menuLocationsOfThisProcess());
  // Named options, or no display to show windows on: a script runs it.
  if (argc > 1 || !hasDisplay())
    return setUpWorkstationWithoutWindows(directory, menu, std::cout, std::cerr);

  QApplication application(argc, argv);
  applyDesktopLook(application);
  TitleScreen title(QString::fromUtf8(setup_texts::kWorkstationSubtitle));
  title.showCoveringTheScreen();
  QtDesktop desktop(QString::fromUtf8(setup_texts::kWorkstationCaption));
  WorkstationDialog dialog(std::filesystem::absolute(directory).lexically_normal(), menu, desktop,
                           &title);
  dialog.exec();
  return kSetupDone;
}

} // namespace bilvano
