#pragma once
// "Auftragsdatenbank: Datenpflege": which orders the maintenance removes. The dialog only
// asks; the run is the caller's.
#include <functional>
#include <optional>
#include <string>

#include "orders/order_file_runs.h"

class QWidget;

namespace bilvano {

// "&Löschen" gives the boxes checked; "&Abbruch", Esc and the close box nullopt. "&Hilfe"
// shows `helpTopic` through `showHelp`.
std::optional<MaintenanceChoice> runMaintenanceDialog(const std::string& helpTopic,
                                                      const std::function<void(const std::string&)>& showHelp,
                                                      QWidget* parent);

} // namespace bilvano
