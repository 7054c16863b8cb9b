#pragma once
// "&Drucken..." of the list windows: the list shown is written as the print list and
// printed through the list form of a forms-table slot, shown in the print preview first
// (from where "Drucken" prints it on a printer the user chooses).
#include <cstddef>
#include <functional>

class QWidget;

namespace bilvano {

class Application;
class ListView;

// The print hook of a list window that prints with the form in `formSlot` at the moment
// of printing (so a form swapped into the slot for a special list is the one used).
std::function<void(const ListView& view, QWidget* window)> listPrinter(Application& application,
                                                                        std::size_t formSlot);

} // namespace bilvano
