#include "core/ui/main_commands.h"

#include <QApplication>
#include <QWidget>

#include "core/menu_definitions.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/main_window.h"
#include "core/ui/toolbar.h"

namespace bilvano {

// The wrapper's window steps on the main window.
class MainCommands::Surface : public CommandSurface {
public:
  Surface(MainWindow& window, CommandMenuBar& menuBar) : window_(window), menuBar_(menuBar) {}

  void setStatusText(const std::string& text) override {
    window_.setStatusText(text);
    window_.drawStatusLine();
  }
  void greyMenu() override { menuBar_.grey(); }
  void ungreyMenu() override { menuBar_.ungrey(); }
  // Qt gathers pending repaints of a window into one; asking for one more is the same as
  // dropping the pending ones and repainting.
  void repaintMainWindow() override { window_.repaintMainWindow(); }
  // The table of clickable fields arrives with the character-grid forms; until then no
  // window enters anything into it.
  void emptyClickableFields() override {}
  void closeCommandWindows() override {
    // Innermost first; each closed dialog's event loop returns to its handler.
    for (int guard = 0; guard < 32; ++guard) {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) break;
      modal->close();
      if (modal->isVisible()) modal->hide(); // a window that refuses to close goes anyway
    }
  }
  bool exitQuestion() override { return window_.requestClose(); }

private:
  MainWindow& window_;
  CommandMenuBar& menuBar_;
};

MainCommands::MainCommands(MainWindow& window, Application& application, const CommandTable& table,
                           const Pictures& pictures)
    : window_(window),
      menuBar_(new CommandMenuBar(mainMenuDefinition(), &window)),
      toolbar_(new Toolbar(window, pictures)),
      surface_(std::make_unique<Surface>(window, *menuBar_)),
      hooks_(application),
      wrapper_(table, application, *surface_, hooks_) {
  window.setMenuBar(menuBar_);
  connect(menuBar_, &CommandMenuBar::commandChosen, this, &MainCommands::run);
  connect(toolbar_, &Toolbar::commandChosen, this, &MainCommands::run);
  connect(&window, &MainWindow::toolbarButton, toolbar_, &Toolbar::press);
  updateAvailability();
}

MainCommands::~MainCommands() = default;

CommandOutcome MainCommands::run(int number) { return wrapper_.run(number); }

void MainCommands::updateAvailability() {
  const auto available = [this](int number) { return wrapper_.isAvailable(number); };
  menuBar_->setAvailability(available);
  toolbar_->setAvailability(available);
}

} // namespace bilvano
