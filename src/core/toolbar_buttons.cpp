/*
 * Holds the toolbar's button table and the picture name lists as function-local statics, built on
 * first use and then handed out by reference. The button table is the one source for the toolbar:
 * the lookup by number and the toolbar picture names both read it. The complete name list is put
 * together anew on each call from the three lists.
 */
#include "core/toolbar_buttons.h"

#include "base/cp1252.h"
#include "core/menu_definitions.h"

namespace bilvano {

const std::array<ToolbarButtonDefinition, 9>& toolbarButtons() {
  static const std::array<ToolbarButtonDefinition, 9> buttons{{
      {11, "FaktKu", 1, command::CustomerForm,
       cp1252("Adressen bearbeiten: hier können Sie Adressen eingeben und/oder bearbeiten.")},
      {12, "FaktAr", 2, command::ArticleForm,
       cp1252("Artikel bearbeiten: hier können Sie Artikel eingeben und/oder bearbeiten.")},
      {13, "FaktLa", 3, command::StockForm,
       cp1252("Lager bearbeiten: hier können Sie Ihr Lager bearbeiten.")},
      {14, "FaktAue", 4, command::OrderEnter,
       cp1252("Aufträge eingeben: wählen Sie einen Kunden und geben für ihn einen Auftrag ein.")},
      {15, "FaktAuf", 5, command::OrderEdit,
       cp1252("Aufträge bearbeiten: hier können Sie Aufträge eingeben und/oder bearbeiten.")},
      {16, "FaktRe", 6, command::PrintInvoice,
       cp1252("Rechnung drucken: druckt für einen Auftrag eine Rechnung.")},
      {17, "FaktMa", 7, command::DunningRun,
       cp1252("Mahnwesen: ruft das automatische Mahnwesen auf.")},
      {18, "FaktBe", 8, command::AutomaticOrdering,
       cp1252("Bestellwesen: ruft das automatische Bestellwesen auf.")},
      {19, "Faktum", 9, command::TurnoverStatistics,
       cp1252("Umsatzstatistik: grafische Auswertung der Umsätze.")},
  }};
  return buttons;
}

const ToolbarButtonDefinition* toolbarButton(int number) {
  // Iterating by reference matters: the address returned is that of the table's own element, which
  // lives until the program ends, not that of a loop copy.
  for (const auto& button : toolbarButtons())
    if (button.number == number) return &button;
  // An unknown number such as 20 ends here, so callers must check for null.
  return nullptr;
}

ToolbarPlace toolbarPlace(int index) {
  // Index 8 gives x = 4 + 67 * 8 = 540. The pitch exceeds the button size of 64 by 3, which is the
  // gap between neighbours.
  return {kToolbarLeft + kToolbarPitch * index, kToolbarTop};
}

const std::vector<std::string>& toolbarPictureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& button : toolbarButtons()) list.emplace_back(button.picture);
    return list;
  }();
  return names;
}

const std::vector<std::string>& chartPictureNames() {
  static const std::vector<std::string> names{"Kreis", "Linien"};
  return names;
}

const std::vector<std::string>& smallButtonPictureNames() {
  static const std::vector<std::string> names{"Such",  "Stat",  "Auft",  "Leer", "Papie",
                                              "Kopie", "Print", "Form",  "Lager", "Best",
                                              "ArtZ",  "Kund",  "Artli"};
  return names;
}

std::string pressedPictureName(const std::string& name) { return name + "Sel"; }

std::vector<std::string> allPictureNames() {
  std::vector<std::string> names;
  // Only the small buttons get a pressed form: 13 * 2 + 2 + 9 = 37 names.
  for (const auto& name : smallButtonPictureNames()) {
    names.push_back(name);
    names.push_back(pressedPictureName(name));
  }
  for (const auto& name : chartPictureNames()) names.push_back(name);
  for (const auto& name : toolbarPictureNames()) names.push_back(name);
  return names;
}

} // namespace bilvano
