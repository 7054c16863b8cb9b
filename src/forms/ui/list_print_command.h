#pragma once
// "&Drucken..." of the list windows: the list shown is written as the print list and
// printed through the list form of a forms-table slot. The list print job asks the
// "Drucker-Dialog" for the copies, then prints on the standard printer or shows the print
// preview first (from where it prints on a printer or into a PDF file), with the progress
// window and its "&Abbruch" while the pages go out.
#include <cstddef>
#include <functional>
#include <string>

class QWidget;

namespace bilvano {

class Application;
class ListView;

// The print hook of a list window that prints with the form in `formSlot` at the moment
// of printing (so a form swapped into the slot for a special list is the one used).
std::function<void(const ListView& view, QWidget* window)> listPrinter(Application& application,
                                                                        std::size_t formSlot);

// The list print job over the print list "\DruckLst.TMP" the caller has written: the list
// form `form` (a stored path, Windows-1252) printed as often as the dialog asks. A missing
// form is said and nothing is printed.
void printListForm(Application& application, QWidget* parent, const std::string& form);

} // namespace bilvano
