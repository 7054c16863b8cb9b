#pragma once
// The programs setzling (the installer) and kopplung (the workstation set-up). With their
// command-line options they run without windows (setup/setup_command_line.h); otherwise
// they show their title screen and dialog.
namespace bilvano {

int runSetzling(int argc, char** argv);
int runKopplung(int argc, char** argv);

} // namespace bilvano
