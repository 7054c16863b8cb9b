#pragma once
// What the program does when a command ends, as far as it is built: the automatic backup
// check. The customer remembered for new orders is the order form's own and ends with its
// command, so clearing it has nothing left to do.
#include "core/command_wrapper.h"

namespace bilvano {

class Application;

class ApplicationCommandEndHooks : public CommandEndHooks {
public:
  explicit ApplicationCommandEndHooks(Application& application) : application_(application) {}
  void clearRememberedCustomer() override {}
  // The backup check on the application's settings and record files. A failure inside it
  // (a record file that cannot be opened, a configuration that cannot be written) is
  // reported with the beep and message 0; the command itself has already ended well.
  void automaticBackupCheck() override;

private:
  Application& application_;
};

} // namespace bilvano
