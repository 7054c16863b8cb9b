/*
 * Holds the menu texts as flat lists and turns such a list into pull-downs. A text's number is its
 * position, and its role follows from its place and content, so no list carries markers beyond
 * empty texts and "-". pullDowns walks a list once, asks menuItemKind about each position and
 * gathers what follows a title under it, while splitEntryText parts the shortcut label from the
 * entry. Each list is built on the first call of its function and then shared by reference.
 * Inserting or removing a text shifts the numbers of all later ones.
 */
#include "core/menu_definitions.h"

#include <initializer_list>
#include <stdexcept>

#include "base/cp1252.h"

namespace bilvano {

namespace {

// The lists are written in UTF-8 here and kept in Windows-1252 like every logic text.
MenuDefinition fromUtf8(std::initializer_list<const char*> texts) {
  // One text in gives one text out, in the same order, so the positions in the written list are
  // the numbers used afterwards. Separators and empty texts must therefore be written out too.
  MenuDefinition definition;
  definition.reserve(texts.size());
  for (const char* text : texts) definition.push_back(cp1252(text));
  return definition;
}

} // namespace

MenuItemKind menuItemKind(const MenuDefinition& definition, std::size_t number) {
  // at throws std::out_of_range for a number past the end, before the unchecked access to its
  // predecessor below.
  const std::string& text = definition.at(number);
  // The title test comes first because a title is known by its place alone: whatever stands at 0
  // or after an empty text is one, even "-" or another empty text. In the list window's menu, 10
  // and 11 both read "&Hilfe"; 10 is the title since 9 is empty, and 11 is an entry.
  if (number == 0 || definition[number - 1].empty()) return MenuItemKind::Title;
  if (text.empty()) return MenuItemKind::End;
  if (text == "-") return MenuItemKind::Separator;
  return MenuItemKind::Entry;
}

// Number 0 is a title in any list that is not empty, so a pull-down exists before the other cases
// call back(). An empty definition gives an empty result. For the list window's menu the titles
// are 0, 7 and 10 and the ends 6, 9 and 12, which makes three pull-downs.
std::vector<PullDown> pullDowns(const MenuDefinition& definition) {
  std::vector<PullDown> result;
  for (std::size_t i = 0; i < definition.size(); ++i) {
    switch (menuItemKind(definition, i)) {
    case MenuItemKind::Title:
      // The end number starts as -1 and keeps that value if the list stops without a closing empty
      // text. Titles are taken whole, without looking for a shortcut label.
      result.push_back(PullDown{static_cast<int>(i), definition[i], {}, -1});
      break;
    case MenuItemKind::End:
      // The end has a number of its own but adds no entry; the next position then counts as a
      // title. If this empty text were left out between two pull-downs, the second title would
      // become an entry of the first.
      result.back().endNumber = static_cast<int>(i);
      break;
    case MenuItemKind::Separator:
      // Separators are kept as entries with their numbers, so the display order is complete and
      // the numbers of the entries around them still match the definition.
      result.back().entries.push_back(MenuEntry{static_cast<int>(i), MenuItemKind::Separator, "-", {}});
      break;
    case MenuItemKind::Entry: {
      // The label is parted here so that the entry carries its text and its shortcut separately;
      // the "&" stays in the text, and plainMenuText is what removes it.
      SplitEntryText split = splitEntryText(definition[i]);
      result.back().entries.push_back(MenuEntry{static_cast<int>(i), MenuItemKind::Entry,
                                                std::move(split.text), std::move(split.label)});
      break;
    }
    }
  }
  return result;
}

// Cuts at the first tab: "&Ende", tab, "ALT+F4" gives "&Ende" and "ALT+F4". A further tab would
// stay in the label, and blanks around the tab are not trimmed.
SplitEntryText splitEntryText(std::string_view text) {
  const auto tab = text.find('\t');
  if (tab == std::string_view::npos) return {std::string(text), {}};
  return {std::string(text.substr(0, tab)), std::string(text.substr(tab + 1))};
}

// Drops the shortcut label first, then the marks: "&Bearbeiten...", tab, "F1" becomes
// "Bearbeiten...", and "Bes&telliste erstellen..." becomes "Bestelliste erstellen...". The dots
// are kept.
std::string plainMenuText(std::string_view text) {
  const std::string entry = splitEntryText(text).text;
  std::string plain;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    // The bound keeps a lone "&" at the very end as a character instead of reading past the text.
    // Skipping before the append is what makes the second "&" of a pair count as text and not as a
    // new mark.
    if (entry[i] == '&' && i + 1 < entry.size()) ++i; // "&x" shows x, "&&" shows "&"
    plain += entry[i];
  }
  return plain;
}

// The shortcut labels are part of the entry texts: "\tALT+F4" on "&Ende", the function
// keys of the toolbar buttons on the entries those buttons start.
const MenuDefinition& mainMenuDefinition() {
  // The list has nine pull-downs, with titles at 0, 13, 33, 42, 67, 88, 107, 126 and 151. The
  // number beside each text is its position and has to be renumbered by hand after an insertion.
  // Texts repeat, such as "&Liste..." at 16, 36, 45 and 72, so an entry can be told apart only by
  // its number. The labels are display text: translateKey does not read them, so a changed key
  // needs a change in both places.
  static const MenuDefinition definition = fromUtf8({
      "&Datei",                              // 0
      "&Neu",                                // 1
      "-",                                   // 2
      "&Sichern...",                         // 3
      "Sicherungseinstellun&gen...",         // 4
      "-",                                   // 5
      "&Importieren...",                     // 6
      "E&xportieren...",                     // 7
      "-",                                   // 8
      "Drucker ein&richten...",              // 9
      "-",                                   // 10
      "&Ende\tALT+F4",                       // 11
      "",                                    // 12
      "&Kunden",                             // 13
      "&Bearbeiten...\tF1",                  // 14
      "-",                                   // 15
      "&Liste...",                           // 16
      "-",                                   // 17
      "&Drucken...",                         // 18
      "-",                                   // 19
      "Kunden &sortieren...",                // 20
      "-",                                   // 21
      "&Aboauftrag eingabe...",              // 22
      "-",                                   // 23
      "Ab&oauftrag bearbeiten...",           // 24
      "Aboauft&rag liste...",                // 25
      "-",                                   // 26
      "Aboaufträge &sortieren...",           // 27
      "-",                                   // 28
      "Abo's in Aufträge &wandeln...",       // 29
      "-",                                   // 30
      "Bes&telliste erstellen...",           // 31
      "",                                    // 32
      "&Artikel",                            // 33
      "&Bearbeiten...\tF2",                  // 34
      "-",                                   // 35
      "&Liste...",                           // 36
      "-",                                   // 37
      "&Drucken...",                         // 38
      "-",                                   // 39
      "Artikel &sortieren...",               // 40
      "",                                    // 41
      "&Lager",                              // 42
      "&Bearbeiten...\tF3",                  // 43
      "-",                                   // 44
      "&Liste...",                           // 45
      "-",                                   // 46
      "&Mindestliste...",                    // 47
      "-",                                   // 48
      "&Inventurliste...",                   // 49
      "-",                                   // 50
      "&Drucken...",                         // 51
      "-",                                   // 52
      "B&estellung eingeben...",             // 53
      "Bes&tellung berabeiten...",           // 54
      "-",                                   // 55
      "Bestellu&ng drucken",                 // 56
      "Bestell&mahnung drucken",             // 57
      "-",                                   // 58
      "Bestell&iste...",                     // 59
      "-",                                   // 60
      "Bestellung b&uchen...",               // 61
      "-",                                   // 62
      "Bestellungen &sortieren...",          // 63
      "-",                                   // 64
      "Bestell&wesen...\tF8",                // 65
      "",                                    // 66
      "Auf&träge",                           // 67
      "&Eingeben...\tF4",                    // 68
      "-",                                   // 69
      "&Bearbeiten...\tF5",                  // 70
      "-",                                   // 71
      "&Liste...",                           // 72
      "-",                                   // 73
      "&Abschließen...",                     // 74
      "Abschluß auf&heben...",               // 75
      "-",                                   // 76
      "Rechnungs&journal...",                // 77
      "-",                                   // 78
      "&offene Posten...",                   // 79
      "ab&geschlossene Aufträge...",         // 80
      "-",                                   // 81
      "&Drucken...",                         // 82
      "-",                                   // 83
      "Aufträge &sortieren...",              // 84
      "-",                                   // 85
      "Daten&pflege....",                    // 86
      "",                                    // 87
      "&Fakturierung",                       // 88
      "&Rechnung...\tF6",                    // 89
      "&Lieferschein...",                    // 90
      "&Auftragsbestätigung...",             // 91
      "&Quittung...",                        // 92
      "Ange&bot...",                         // 93
      "&eigenes Formular...",                // 94
      "-",                                   // 95
      "&Sammelrechnung...",                  // 96
      "-",                                   // 97
      "&1. Mahnung...",                      // 98
      "&2. Mahnung...",                      // 99
      "&3. Mahnung...",                      // 100
      "&4. Mahnung...",                      // 101
      "&5. Mahnung...",                      // 102
      "An&waltsbrief...",                    // 103
      "-",                                   // 104
      "&Mahnwesen...\tF7",                   // 105
      "",                                    // 106
      "&Werkzeuge",                          // 107
      "&Formulareditor...",                  // 108
      "-",                                   // 109
      "&Serienbriefe...",                    // 110
      "-",                                   // 111
      "&Zahlschein drucken...",              // 112
      "-",                                   // 113
      "A&4 Nachnahmesendung...",             // 114
      "A&5 Nachnahmesendung...",             // 115
      "-",                                   // 116
      "Brief A4 Warensend&ung...",           // 117
      "Brief A5 &Warensendung...",           // 118
      "-",                                   // 119
      "&Paketaufkleber drucken...",          // 120
      "Paket&karte drucken...",              // 121
      "-",                                   // 122
      "&Brief A4...",                        // 123
      "B&rief A5...",                        // 124
      "",                                    // 125
      "&Einstellungen",                      // 126
      "&Firma...",                           // 127
      "-",                                   // 128
      "&Direktfakturierung...",              // 129
      "-",                                   // 130
      "&Mitarbeiter...",                     // 131
      "-",                                   // 132
      "&Währung...",                         // 133
      "-",                                   // 134
      "&Umsatzsteuer...",                    // 135
      "-",                                   // 136
      "&Lagerhaltung...",                    // 137
      "-",                                   // 138
      "&Mahnwesen...",                       // 139
      "-",                                   // 140
      "F&ormulare...",                       // 141
      "-",                                   // 142
      "&Bemerkungen...",                     // 143
      "-",                                   // 144
      "&Allgemein...",                       // 145
      "-",                                   // 146
      "Ein&gabeformulare...",                // 147
      "-",                                   // 148
      "Einstellungen &speichern",            // 149
      "",                                    // 150
      "&?",                                  // 151
      "&Hilfe",                              // 152
      "Hilfe &zu Hilfe",                     // 153
      "-",                                   // 154
      "&Umsätze...\tF9",                     // 155
      "-",                                   // 156
      "&Info...",                            // 157
      "",                                    // 158
  });
  return definition;
}

// Titles stand at 0, 9 and 21. The two separators in a row at 17 and 18 each take a number, which
// puts "&Löschen" at 19; dropping one would move it and the whole help menu up by one.
const MenuDefinition& articleStockFormMenuDefinition() {
  static const MenuDefinition definition = fromUtf8({
      "P&osition", "&Suchen", "-", "&Vorwärts", "&Rückwärts", "-", "&erster Datensatz",
      "&letzter Datensatz", "",
      "Bearbei&ten", "&Übernehmen", "-", "&Abbruch", "-", "&Kopieren", "-", "&Säubern", "-",
      "-", "&Löschen", "",
      "H&ilfe", "&Hilfe", "-", "&Hilfe zu Hilfe", "",
  });
  return definition;
}

// Matches the article and stock list in layout up to 17, with a different text at 1. It has a
// single separator before "Löschen", so that entry is 18 here and not 19, and "&Hilfe" is 21 and
// not 22. Numbers cannot be carried over between the two.
const MenuDefinition& lineItemMenuDefinition() {
  static const MenuDefinition definition = fromUtf8({
      "P&osition", "&Artikelsuche", "-", "&Vorwärts", "&Rückwärts", "-", "&erster Posten",
      "&letzter Posten", "",
      "Bearbei&ten", "&Übernehmen", "-", "&Abbruch", "-", "&Kopieren", "-", "&Säubern", "-",
      "Löschen", "",
      "H&ilfe", "&Hilfe", "-", "&Hilfe zu Hilfe", "",
  });
  return definition;
}

// The edit menu ends at 17 without a delete entry. The billing entries repeat texts of the main
// menu but at no fixed distance: "&Rechnung..." is 19 here and 89 there, 70 apart, while "&1.
// Mahnung..." is 26 here and 98 there, 72 apart, because the collective invoice and its separator
// are absent.
const MenuDefinition& orderFormMenuDefinition() {
  static const MenuDefinition definition = fromUtf8({
      "P&osition", "&Suchen", "-", "&Vorwärts", "&Rückwärts", "-", "&erster Datensatz",
      "&letzter Datensatz", "",
      "Bearbei&ten", "&Übernehmen", "-", "&Abbruch", "-", "&Kopieren", "-", "&Säubern", "",
      "Fakturieru&ng", "&Rechnung...", "&Lieferschein...", "&Auftragsbestätigung...",
      "&Quittung...", "Ange&bot...", "&eigenes Formular...", "-", "&1. Mahnung...",
      "&2. Mahnung...", "&3. Mahnung...", "&4. Mahnung...", "&5. Mahnung...",
      "An&waltsbrief...", "",
      "&Werkzeuge", "&Abschließen...", "Abschluß auf&heben...", "-", "&Status bearbeiten...", "",
      "H&ilfe", "&Hilfe", "-", "&Hilfe zu Hilfe", "",
  });
  return definition;
}

// Positions 0 to 20 equal those of the article and stock list, including the double separator at
// 17 and 18. From 21 on they differ: the tools menu comes in between, so the help title moves from
// 21 to 32 and its "&Hilfe" entry from 22 to 33.
const MenuDefinition& customerFormMenuDefinition() {
  static const MenuDefinition definition = fromUtf8({
      "P&osition", "&Suchen", "-", "&Vorwärts", "&Rückwärts", "-", "&erster Datensatz",
      "&letzter Datensatz", "",
      "Bearbei&ten", "&Übernehmen", "-", "&Abbruch", "-", "&Kopieren", "-", "&Säubern", "-",
      "-", "&Löschen", "",
      "Werk&zeuge", "&Paketaufkleber drucken...", "Paket&karte drucken...", "-", "A&4-Brief...",
      "A&5-Brief...", "-", "&eigenes Formular...", "-", "&Sammelrechnung", "",
      "H&ilfe", "&Hilfe", "-", "&Hilfe zu Hilfe", "",
  });
  return definition;
}

// The editing entries at 12 and 14 to 16 carry labels after a tab, which splitEntryText separates
// with their inner blanks intact, as in "Strg + Z". "&Löschen" at 17 has none, so its label comes
// out empty.
const MenuDefinition& formEditorMenuDefinition() {
  static const MenuDefinition definition = fromUtf8({
      "&Datei", "&Neu", "-", "&Laden...", "&Speichern", "Speichern &unter...", "-",
      "&Drucken...", "-", "En&de", "",
      "&Bearbeiten", "&Rückgängig\tStrg + Z", "-", "&Ausschneiden\tStrg + X",
      "&Kopieren\tStrg + C", "&Einfügen\tStrg + V", "&Löschen", "",
      "&Suchen", "&Suchen...", "&Ersetzen...", "",
      "&Hilfe", "&Formularsprache", "&Bedienung", "Hilfe &zu Hilfe", "-", "&Über...", "",
  });
  return definition;
}

// The three display choices sit at 1, 3 and 5, since the separators between them are numbered too;
// the next title is 7, after the empty text at 6.
const MenuDefinition& listWindowMenuDefinition() {
  static const MenuDefinition definition = fromUtf8({
      "&Anzeige", "&feste Länge", "-", "&komprimiert", "-", "&echte Länge", "",
      "Aus&gabe", "&Drucken...", "",
      "&Hilfe", "&Hilfe", "",
  });
  return definition;
}

// The periods stand at the odd numbers 1 to 7, from the total down to the month, with separators
// between them. The help entry is 10, after the title at 9.
const MenuDefinition& statisticsPeriodMenuDefinition() {
  static const MenuDefinition definition = fromUtf8({
      "&Darstellung", "&Gesamtumsatz", "-", "&Jahresumsatz", "-", "&Quartalsumsatz", "-",
      "&Monatsumsatz", "",
      "&Hilfe", "&Hilfe", "",
  });
  return definition;
}

// Has the same shape as the period list, with the help entry also at 10, but the choices are
// shifted: 1 is the year here and the total there, and 7 is the day here and the month there. Code
// that handles a number must know which of the two lists it came from.
const MenuDefinition& statisticsComparisonMenuDefinition() {
  static const MenuDefinition definition = fromUtf8({
      "im Vergleich zum &Gesamtumsatz", "&Jahresumsatz", "-", "&Quartalsumsatz", "-",
      "&Monatsumsatz", "-", "&Tagesumsatz", "",
      "&Hilfe", "&Hilfe", "",
  });
  return definition;
}

} // namespace bilvano
