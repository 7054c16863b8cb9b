/*
 * Holds the numbered messages of the program and shows them in a desktop box. compose is the one
 * place that ties a number to its icon and text; hasMessage, messageText and messageIcon each run
 * it and keep one part of the result, and showMessage passes text and icon on with the buttons its
 * caller chose. Text is Windows-1252 throughout: literals with umlauts go through cp1252, while
 * inserted values are expected in that encoding already. An unknown number is no error but yields
 * an empty text with the stop icon.
 */
#include "base/message_catalogue.h"

#include <cstddef>
#include <string>

#include "base/cp1252.h"

namespace bilvano {
namespace {

// No text is longer than this; a longer one (a very long failure description) is cut.
constexpr std::size_t kMaxTextLength = 1000;

struct Message {
  MessageIcon icon = MessageIcon::Stop;
  std::string text; // Windows-1252
  // The helpers below give only icon and text, so this default marks their messages as known; the
  // default case of compose is the one that sets false.
  bool known = true;
};

Message stop(std::string text) { return {MessageIcon::Stop, std::move(text)}; }
Message question(std::string text) { return {MessageIcon::Question, std::move(text)}; }
Message exclamation(std::string text) { return {MessageIcon::Exclamation, std::move(text)}; }

// The texts are written as the user reads them; adjacent literals are the lines of the
// box (every "|" starts a new line, "| |" leaves an empty one). The leading blanks centre
// the lines by eye in the box and are part of the text.
Message compose(int number, const MessageValues& v) {
  // Every lookup builds the full text, also with the empty values that hasMessage and messageIcon
  // pass, so a new case must cope with empty strings.
  switch (number) {
  case 0:
    // With number 53 the last line starts "Nr.: 53 ->", followed directly by the description. The
    // description stands last, so a cut at the length limit takes its end and not the fixed
    // wording.
    return stop(cp1252("ACHTUNG: Es ist ein schwerer|"
                       "System- oder Bedienungsfehler|"
                       "aufgetreten!!|"
                       "Nr.: ") +
                std::to_string(v.failureNumber) + " ->" + v.failureDescription);
  case 1:
    // windowTitle is Windows-1252 already and must not pass through cp1252 again, which expects
    // UTF-8. The last literal can do without the call because it is pure ASCII; an "ü" there would
    // stay as the two bytes C3 BC.
    return question(cp1252("          Wollen Sie wirklich|"
                           "    ") +
                    windowTitle() + "|" + "                   verlassen ?");
  case 2:
    // The third literal ends with "|", which puts the failure description on a line of its own.
    return stop(cp1252("ACHTUNG: Sehr wichtig!|"
                       "Ich konnte die letzten|"
                       "Daten nicht speichern!|") +
                v.failureDescription);
  case 3:
    // directArticleNumber stands between two line breaks and so fills a line alone. The closing
    // literal needs its own cp1252 call for its umlaut, as + would otherwise join raw UTF-8 bytes.
    return stop(cp1252("  Ich konnte den eingegebenen Artikel nicht finden!|"
                       "Um diesen Artikel für die Direktfaktuierung zu über-|"
                       "  nehmen, geben Sie bitte folgende Artikelnummer ein|") +
                v.directArticleNumber + "|" +
                cp1252("(siehe Menüleiste Einstellungen, Direktfakurierung!)"));
  case 4:
    return stop(cp1252("Ich konnte den Posten|"
                       "  nicht kopieren, da er|"
                       "nocht nicht übernommen|"
                       "                  wurde!"));
  case 6:
    return stop(cp1252("Der Text ist zu groß für den ZAV-Editor!|"
                       "  Ich lade die ersten 32000 Bytes ein!| |"
                       "   Bitte einen anderen Editor benutzen!"));
  case 7:
    return question(cp1252("            Wollen Sie wirklich| |"
                           "         ") +
                    editorTitle() + "| |" + "                   verlassen ?");
  case 8:
    // Asks two things in one box, leaving and saving the text, so the caller's ButtonSet has to
    // offer an answer for both.
    return question(cp1252("               Wollen Sie wirklich|"
                           "               ") +
                    editorTitle() + "|" +
                    "                     verlassen ?|"
                    "              Text noch speichern ?");
  case 9:
    return question(cp1252("            Wollen Sie wirklich| |"
                           "             den aktuellen Text| |"
                           "                   löschen ?"));
  case 10:
    return question(cp1252("                Wollen Sie wirklich|"
                           "           den angezeigten Kunden|"
                           "                          löschen ?|"
                           "    ACHTUNG: Es werden auch alle|"
                           "   entsprechenden Aufträge gelöscht!"));
  case 11:
    return question(cp1252("                Wollen Sie wirklich|"
                           "          den angezeigten Artikel|"
                           "                         löschen ?|"
                           "    ACHTUNG: Es werden auch alle|"
                           "entsprechenden Lagerdaten gelöscht!"));
  case 12:
    return question(cp1252("           Ich kann den Artikel nicht|"
                           "          löschen, da er in Aufträgen|"
                           "                        existiert!|"));
  case 15:
    return stop(cp1252("            Fehler im Serienbrieftext| |"
                       "  Ich kann den Brief nicht drucken!| |"));
  case 17:
    return question(cp1252("Aktuellen Datensatz säubern|"
                           "            (ja oder nein) ?"));
  case 19:
    return stop(cp1252("                 Artikel nicht vorhanden!|"
                       " Bitte mit 'Artikeleingeben' Artikel eingeben!"));
  case 22:
    // The icon says nothing about the kind of answer: this question carries the stop icon, like 23
    // and 24, and the buttons come from the caller of showMessage.
    return stop(cp1252("     Möchten Sie wirklich A L L E|"
                       "         Kunden L Ö S C H E N?|"
                       "Die Daten werden alle gelöscht!!"));
  case 23:
    return stop(cp1252("     Möchten Sie wirklich A L L E|"
                       "         Artikel L Ö S C H E N?|"
                       "Die Daten werden alle gelöscht!!"));
  case 24:
    return stop(cp1252("     Möchten Sie wirklich A L L E|"
                       "        Aufträge L Ö S C H E N?|"
                       "Die Daten werden alle gelöscht!!"));
  case 25:
    return stop(cp1252("     Möchten Sie den Auftrag vom|"
                       "    Lager abbuchen  (ja oder nein)?"));
  case 28:
    return stop(cp1252("  Das Kundenformular ist ja fast leer!|"
                       "   Trotzdem speichern? (ja oder nein)"));
  case 29:
    return stop(cp1252("  Das Artikelformular ist ja fast leer!|"
                       "   Trotzdem speichern (ja oder nein)?"));
  case 31:
    return stop(cp1252("   Noch kein Artikel vorhanden, bitte mit|"
                       " 'Artikeleingeben' einen Artikel eingeben!"));
  case 32:
    return stop(cp1252("   Noch einen Auftrag für diesen Kunden|"
                       "               eingeben (ja oder nein)?"));
  case 34:
    return question(cp1252("Aktuellen Datensatz kopieren|"
                           "            (ja oder nein) ?"));
  case 35:
    // Only this message and 43 use the exclamation icon.
    return exclamation(cp1252("Noch kein Einkaufspreis (EK)|"
                              "               eingegeben!"));
  case 36:
    return question(cp1252("Aktuellen Datensatz löschen|"
                           "            (ja oder nein) ?"));
  case 37:
    return stop(cp1252("  Ich kann den Auftrag nicht speichern,|"
                       "da noch kein Kunde ausgewählt wurde!| |"
                       "       Bitte erst Kunden auswählen!"));
  case 38:
    // The range 1-3 is plain text here, not taken from a constant, so a change of the accepted
    // values needs a change of this literal; the same holds for 0-2 in message 56.
    return stop(cp1252("  Falsche Eingabe: als VK's|"
                       "sind nur Werte von 1-3 gültig.| |"
                       "           Bitte ändern!"));
  case 39:
    return stop(cp1252(" Aktueller Datensatz ist noch nicht|"
                       "Übernommen worden und die ange-|"
                       "wählte Funktion wird deshalb nicht|"
                       "ausgeführt! Bitte erst übernehmen!"));
  case 41:
    return stop(cp1252("  Die Auftrag wirklich stornieren?|"
                       "                  (ja oder nein)?"));
  case 42:
    return stop(cp1252(" Soll der Auftrag dem gewählten|"
                       "  Kunden zugeordnet werden ?"));
  case 43:
    return exclamation(cp1252(" Der Auftrag kann nicht gebucht werden,|"
                              "da noch keine Rechnung erstellt worden|"
                              "     ist! Erst eine Rechnung erstellen!!"));
  case 45:
    return stop(cp1252("Einen oder mehrere ähnlich Kunden|"
                       "  gefunden! Ansehen (ja oder Nein)"));
  case 46:
    return stop(cp1252("     Datenträger hat nicht genügend|"
                       "freien Platz, um die Daten zu sichern"));
  case 47:
    // Without a backupFailure the box ends after the second line; otherwise "| |" sets an empty
    // line and the reason below it.
    return stop(cp1252("      Sicherung ist nicht abgeschlossen!|"
                       "Es ist ein Fehler beim kopieren aufgetreten!") +
                (v.backupFailure.empty() ? std::string() : "| |" + v.backupFailure));
  case 48:
    return stop(cp1252("Soll ich nun die aktuellen Daten|"
                       "  auf dem Datenträger sichern?"));
  // substr(0, 2) does not throw for an empty directory, as position 0 is allowed even then, so
  // hasMessage(49) works with empty values.
  case 49:
    // The drive of the backup directory ("A:" of "A:\").
    return stop(cp1252("Bitte die Diskette in das Laufwerk|"
                       "                      ") +
                v.backupDirectory.substr(0, 2) + "   legen!");
  case 51:
    return stop(cp1252("  Fehler beim importieren| |"
                       "Fehlerhafte Importdatei ?!"));
  case 52:
    return stop(cp1252("Keine Daten für die Liste|"
                       "           vorhanden !"));
  case 53:
    return stop(cp1252("Keine Lieferscheine von diesem Kunden|"
                       "   für die Sammelrechnung vorhanden !"));
  case 54:
    return stop(cp1252("Für weitere Kunden Sammelaufträge|"
                       "           erstellen ? (ja oder nein)"));
  case 55:
    return stop(cp1252("Sollen die Gewinnspannen gleich|"
                       "          bleiben? (ja oder nein)"));
  case 56:
    return stop(cp1252("Falsche Eingabe: als Umsatzsteuersatz|"
                       "         sind nur Werte von 0-2 gültig.| |"
                       "                     Bitte ändern!"));
  case 57:
    return stop(cp1252("Sollen alle Lieferscheine als Sammel-|"
                       " Rechnungen umgewandelt werden ?"));
  case 58:
    return stop(cp1252("ACHTUNG: Sie haben den Status|"
                       "       verändert ist dies korrekt ?"));
  case 59:
    return stop(cp1252("Soll die Kundendatei angepaßt werden|"
                       "                          (ja oder nein) ?"));
  case 60:
    return stop(cp1252("Ich kann die Datenbank nicht sortieren,|"
                       "da der Speicher auf dem als TEMP-Path|"
                       "    angelegten Laufwerk zu klein ist !!!"));
  case 61:
    return stop(cp1252("    Die Sortierung ist nicht abgeschlossen!|"
                       "Es ist ein Fehler beim kopieren aufgetreten!"));
  case 62:
    return stop(cp1252("Netzwerkkontrolle: ZAV-Vizirov wird von einem|"
                       "   Benutzer genutzt. Warten Sie bitte bis dieser|"
                       "                die Kontrolle wieder abgibt!"));
  default:
    // Numbers without a case, such as 5 or 13, end here. The false lets hasMessage tell them
    // apart, since the stop icon alone is shared with many known messages.
    return {MessageIcon::Stop, std::string(), false};
  }
}

} // namespace

const std::string& windowTitle() {
  // Converted once, on the first call; later calls return the same string, so callers may keep the
  // reference while the program runs.
  static const std::string title = cp1252(kWindowTitleUtf8);
  return title;
}

const std::string& editorTitle() {
  // Kept and returned in the same way as the window title.
  static const std::string title = cp1252(kEditorTitleUtf8);
  return title;
}

bool hasMessage(int number) { return compose(number, {}).known; }

std::string messageText(int number, const MessageValues& values) {
  std::string text = compose(number, values).text;
  // Windows-1252 has one byte per character, so the cut cannot split one; a text of 1200 bytes
  // keeps its first 1000.
  if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
  return text;
}

// Empty values will do, since the icon of a message depends on its number and not on the values.
MessageIcon messageIcon(int number) { return compose(number, {}).icon; }

int showMessage(Desktop& desktop, int number, ButtonSet buttons, const MessageValues& values) {
  // Runs compose twice, once for the text and once for the icon, and hands back the result of the
  // desktop's box without interpreting it.
  return desktop.showMessage(messageText(number, values), messageIcon(number), buttons);
}

} // namespace bilvano
