/*
 * Pins the menus as flat lists in which the position of a text is its command number, and compares
 * them with the toolbar, whose buttons carry the same numbers. An empty text ends a pull-down and
 * the next one is a title, so titles, separators and end markers use up numbers too. An entry
 * inserted or removed moves the numbers behind it, and the tables here then fail at the places
 * that moved. The last test checks the list of picture names.
 */
#include "core/menu_definitions.h"

#include <gtest/gtest.h>

#include <set>

#include "base/cp1252.h"
#include "core/toolbar_buttons.h"

namespace bilvano {
namespace {

// Menu texts are stored in Windows-1252 while the literals in this file are UTF-8; compared
// directly, texts with umlauts would differ.
std::string utf8(const std::string& text) { return utf8FromCp1252(text); }

// Numbers are positions in the flat list: a slip anywhere shifts every later command.
TEST(MainMenu, EntriesSitAtTheirCommandNumbers) {
  struct Case {
    int number;
    const char* text;
  };
  const Case cases[] = {
      {0, "&Datei"},
      {1, "&Neu"},
      {4, "Sicherungseinstellun&gen..."},
      {9, "Drucker ein&richten..."},
      {11, "&Ende\tALT+F4"},
      {12, ""},
      {13, "&Kunden"},
      {14, "&Bearbeiten...\tF1"},
      {22, "&Aboauftrag eingabe..."},
      {29, "Abo's in Aufträge &wandeln..."},
      {31, "Bes&telliste erstellen..."},
      {32, ""},
      {34, "&Bearbeiten...\tF2"},
      {40, "Artikel &sortieren..."},
      {43, "&Bearbeiten...\tF3"},
      {54, "Bes&tellung berabeiten..."},
      {56, "Bestellu&ng drucken"},
      {65, "Bestell&wesen...\tF8"},
      {66, ""},
      {67, "Auf&träge"},
      {68, "&Eingeben...\tF4"},
      {70, "&Bearbeiten...\tF5"},
      {75, "Abschluß auf&heben..."},
      {86, "Daten&pflege...."},
      {89, "&Rechnung...\tF6"},
      {98, "&1. Mahnung..."},
      {103, "An&waltsbrief..."},
      {105, "&Mahnwesen...\tF7"},
      {108, "&Formulareditor..."},
      {114, "A&4 Nachnahmesendung..."},
      {118, "Brief A5 &Warensendung..."},
      {124, "B&rief A5..."},
      {126, "&Einstellungen"},
      {127, "&Firma..."},
      {133, "&Währung..."},
      {147, "Ein&gabeformulare..."},
      {149, "Einstellungen &speichern"},
      {151, "&?"},
      {152, "&Hilfe"},
      {153, "Hilfe &zu Hilfe"},
      {155, "&Umsätze...\tF9"},
      {157, "&Info..."},
  };
  const MenuDefinition& menu = mainMenuDefinition();
  // The comparison includes the "&" of the access key and the tab before the shortcut, so a moved
  // access key fails here as well.
  for (const Case& c : cases) EXPECT_EQ(utf8(menu.at(c.number)), c.text) << c.number;
  EXPECT_EQ(menu.size(), 159u); // ... 157 "&Info...", 158 the end of the last pull-down
}

TEST(MainMenu, PullDownsTitlesAndEndMarkers) {
  const auto menus = pullDowns(mainMenuDefinition());
  struct Expected {
    int title;
    const char* text;
    int end;
    // Follows from the two numbers as end - title - 1: "&Datei" has 12 - 0 - 1 = 11 entries,
    // "&Kunden" 32 - 13 - 1 = 18.
    std::size_t entries; // separators included
  };
  const Expected expected[] = {
      {0, "&Datei", 12, 11},        {13, "&Kunden", 32, 18},     {33, "&Artikel", 41, 7},
      {42, "&Lager", 66, 23},       {67, "Auf&träge", 87, 19},    {88, "&Fakturierung", 106, 17},
      {107, "&Werkzeuge", 125, 17}, {126, "&Einstellungen", 150, 23}, {151, "&?", 158, 6},
  };
  // Must be an assertion, because the loop below indexes expected by the size of menus.
  ASSERT_EQ(menus.size(), std::size(expected));
  for (std::size_t i = 0; i < menus.size(); ++i) {
    EXPECT_EQ(menus[i].number, expected[i].title);
    EXPECT_EQ(utf8(menus[i].title), expected[i].text);
    EXPECT_EQ(menus[i].endNumber, expected[i].end);
    EXPECT_EQ(menus[i].entries.size(), expected[i].entries) << expected[i].text;
  }
  // Entry and label are split at the tab.
  const MenuEntry& exit = menus[0].entries.back();
  // Exit is 11, the last number before the end marker at 12, so it is the back of the first
  // pull-down.
  EXPECT_EQ(exit.number, command::Exit);
  EXPECT_EQ(exit.text, "&Ende");
  EXPECT_EQ(exit.label, "ALT+F4");
  // The entries start one after the title, so index 1 is command number 2.
  EXPECT_EQ(menus[0].entries[1].kind, MenuItemKind::Separator);
}

TEST(MainMenu, ShortcutLabelsAreTheFunctionKeysOfTheToolbar) {
  const MenuDefinition& menu = mainMenuDefinition();
  std::set<int> labelled;
  // Goes through every position, not just the known ones, so a label added anywhere else is
  // noticed too.
  for (std::size_t i = 0; i < menu.size(); ++i)
    if (!splitEntryText(menu[i]).label.empty()) labelled.insert(static_cast<int>(i));
  // Nine of these belong to toolbar buttons; the tenth, 11, is "&Ende" with ALT+F4, which has no
  // button.
  EXPECT_EQ(labelled, (std::set<int>{11, 14, 34, 43, 65, 68, 70, 89, 105, 155}));
  // Ties the two tables together: a button's command must lead to an entry labelled with the
  // button's own key, for example command 14 with "F1".
  for (const auto& button : toolbarButtons())
    EXPECT_EQ(splitEntryText(menu.at(button.command)).label, "F" + std::to_string(button.functionKey))
        << button.picture;
}

TEST(MenuDefinitions, KindsByPosition) {
  // The kind depends on the neighbours. The empty text at 3 ends "&A", which makes 4 a title, and
  // the empty text at 5 ends "&B" at once, so that pull-down has no entries. "&C" runs to the end
  // of the list without a marker.
  const MenuDefinition menu{"&A", "x", "-", "", "&B", "", "&C", "y"};
  const MenuItemKind expected[] = {MenuItemKind::Title, MenuItemKind::Entry, MenuItemKind::Separator,
                                   MenuItemKind::End,   MenuItemKind::Title, MenuItemKind::End,
                                   MenuItemKind::Title, MenuItemKind::Entry};
  for (std::size_t i = 0; i < menu.size(); ++i) EXPECT_EQ(menuItemKind(menu, i), expected[i]) << i;
  const auto menus = pullDowns(menu);
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_TRUE(menus[1].entries.empty());
  EXPECT_EQ(menus[2].endNumber, -1); // a list may end without its last end marker
}

TEST(MenuDefinitions, PlainTextDropsAccessKeysAndLabel) {
  // A single "&" only marks the access key and disappears, while "&&" stands for one real "&".
  // Everything from the tab on is the shortcut and is cut off.
  EXPECT_EQ(plainMenuText("Einstellungen &speichern"), "Einstellungen speichern");
  EXPECT_EQ(plainMenuText("&Ende\tALT+F4"), "Ende");
  EXPECT_EQ(plainMenuText("Fir&&ma"), "Fir&ma");
  EXPECT_EQ(plainMenuText("&?"), "?");
}

// The other windows count their numbers the same way; these are the numbers their Parts
// will dispatch on.
TEST(OtherMenus, NumberedLikeTheMainMenu) {
  struct Case {
    // The table keeps addresses, so the definition functions must return references to objects
    // that outlive the call.
    const MenuDefinition* menu;
    int number;
    const char* text;
  };
  // Where a window has named constants, the rows use them, so this also checks that a constant
  // still points at its text. Plain numbers stand for the positions given without a name.
  const Case cases[] = {
      {&articleStockFormMenuDefinition(), 0, "P&osition"},
      {&articleStockFormMenuDefinition(), 7, "&letzter Datensatz"},
      {&articleStockFormMenuDefinition(), 9, "Bearbei&ten"},
      {&articleStockFormMenuDefinition(), 19, "&Löschen"},
      {&articleStockFormMenuDefinition(), 24, "&Hilfe zu Hilfe"},
      {&lineItemMenuDefinition(), lineitems::ArticleSearch, "&Artikelsuche"},
      {&lineItemMenuDefinition(), lineitems::Last, "&letzter Posten"},
      {&lineItemMenuDefinition(), lineitems::Back, "&Abbruch"},
      {&lineItemMenuDefinition(), lineitems::Clear, "&Säubern"},
      {&lineItemMenuDefinition(), lineitems::Delete, "Löschen"},
      {&lineItemMenuDefinition(), lineitems::HelpOnHelp, "&Hilfe zu Hilfe"},
      {&orderFormMenuDefinition(), orderform::Search, "&Suchen"},
      {&orderFormMenuDefinition(), orderform::Take, "&Übernehmen"},
      {&orderFormMenuDefinition(), orderform::Clear, "&Säubern"},
      {&orderFormMenuDefinition(), orderform::Invoicing, "Fakturieru&ng"},
      {&orderFormMenuDefinition(), orderform::Invoice, "&Rechnung..."},
      {&orderFormMenuDefinition(), orderform::DeliveryNote, "&Lieferschein..."},
      {&orderFormMenuDefinition(), orderform::LawyersLetter, "An&waltsbrief..."},
      {&orderFormMenuDefinition(), orderform::Tools, "&Werkzeuge"},
      {&orderFormMenuDefinition(), orderform::StatusEditor, "&Status bearbeiten..."},
      {&orderFormMenuDefinition(), orderform::Help, "&Hilfe"},
      {&orderFormMenuDefinition(), orderform::HelpOnHelp, "&Hilfe zu Hilfe"},
      {&customerFormMenuDefinition(), customerform::Search, "&Suchen"},
      {&customerFormMenuDefinition(), customerform::Last, "&letzter Datensatz"},
      {&customerFormMenuDefinition(), customerform::Take, "&Übernehmen"},
      {&customerFormMenuDefinition(), customerform::Delete, "&Löschen"},
      {&customerFormMenuDefinition(), 21, "Werk&zeuge"},
      {&customerFormMenuDefinition(), customerform::OwnForm, "&eigenes Formular..."},
      {&customerFormMenuDefinition(), customerform::CollectiveInvoice, "&Sammelrechnung"},
      {&customerFormMenuDefinition(), customerform::HelpOnHelp, "&Hilfe zu Hilfe"},
      {&formEditorMenuDefinition(), 9, "En&de"},
      {&formEditorMenuDefinition(), 12, "&Rückgängig\tStrg + Z"},
      {&formEditorMenuDefinition(), 16, "&Einfügen\tStrg + V"},
      {&formEditorMenuDefinition(), 23, "&Hilfe"},
      {&formEditorMenuDefinition(), 26, "Hilfe &zu Hilfe"},
      {&formEditorMenuDefinition(), 28, "&Über..."},
      {&listWindowMenuDefinition(), 5, "&echte Länge"},
      {&listWindowMenuDefinition(), 8, "&Drucken..."},
      {&listWindowMenuDefinition(), 11, "&Hilfe"},
      {&statisticsPeriodMenuDefinition(), 7, "&Monatsumsatz"},
      {&statisticsPeriodMenuDefinition(), 10, "&Hilfe"},
      {&statisticsComparisonMenuDefinition(), 0, "im Vergleich zum &Gesamtumsatz"},
      {&statisticsComparisonMenuDefinition(), 7, "&Tagesumsatz"},
  };
  // at() throws for a number beyond the end, so a list that is too short fails the test instead of
  // reading past it.
  for (const Case& c : cases) EXPECT_EQ(utf8(c.menu->at(c.number)), c.text) << c.text;
  // Titles are counted as well, since a lost end marker would merge two pull-downs without moving
  // the texts before it.
  EXPECT_EQ(pullDowns(orderFormMenuDefinition()).size(), 5u);
  EXPECT_EQ(pullDowns(formEditorMenuDefinition()).size(), 4u);
}

TEST(Toolbar, ButtonsKeysCommandsAndPlaces) {
  struct Case {
    int number;
    const char* picture;
    int command;
    int x;
  };
  // The buttons stand 67 pixels apart, starting at 4: the fourth one, index 3, is at 4 + 3 * 67 =
  // 205.
  const Case cases[] = {{11, "FaktKu", 14, 4},   {12, "FaktAr", 34, 71},  {13, "FaktLa", 43, 138},
                        {14, "FaktAue", 68, 205}, {15, "FaktAuf", 70, 272}, {16, "FaktRe", 89, 339},
                        {17, "FaktMa", 105, 406}, {18, "FaktBe", 65, 473},  {19, "Faktum", 155, 540}};
  // Places are counted from 0 while button numbers start at 11, so the two need separate counters.
  int index = 0;
  for (const Case& c : cases) {
    const ToolbarButtonDefinition* button = toolbarButton(c.number);
    // Stops here on a null pointer, which the checks below would dereference.
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->picture, c.picture);
    EXPECT_EQ(button->command, c.command);
    EXPECT_EQ(button->functionKey, c.number - 10);
    EXPECT_EQ(toolbarPlace(index), (ToolbarPlace{c.x, 4}));
    ++index;
  }
  // The key translation does produce 20 and 21, so callers must expect a null pointer for these
  // keys.
  EXPECT_EQ(toolbarButton(20), nullptr); // F10, F11
  EXPECT_EQ(toolbarButton(21), nullptr); // F12
  EXPECT_EQ(utf8(toolbarButton(14)->helpText),
            "Aufträge eingeben: wählen Sie einen Kunden und geben für ihn einen Auftrag ein.");
  EXPECT_EQ(utf8(toolbarButton(19)->helpText), "Umsatzstatistik: grafische Auswertung der Umsätze.");
}

TEST(Pictures, EveryNamedPictureWithItsPressedForm) {
  const auto names = allPictureNames();
  // The sum gives 37 names. A new picture has to be added to this count.
  EXPECT_EQ(names.size(), 13u * 2 + 2 + 9);
  // The set drops duplicates, so a name listed twice in place of a missing one is found even
  // though the count is right.
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  for (const char* name : {"SuchSel", "PapieSel", "ArtliSel", "Kreis", "Linien", "Faktum", "FaktAue"})
    EXPECT_EQ(unique.count(name), 1u) << name;
}

} // namespace
} // namespace bilvano
