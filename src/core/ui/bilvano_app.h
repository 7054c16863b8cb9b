#pragma once
// The BILVANO program: start-up, the main loop and shut-down.
#include <functional>

#include "platform/desktop.h"

class QApplication;

namespace bilvano {

// The program's entry. The command line is empty or names the configuration file.
int runBilvano(int argc, char** argv);

// The look every window of the program shares (fonts), set once on the application.
void applyDesktopLook(QApplication& application);

// Runs one command; a run-time failure that abandons it is reported as message 0 with its
// number and description. Returns false when a failure ended the command.
bool runReportingFailure(Desktop& desktop, const std::function<void()>& command);

} // namespace bilvano
