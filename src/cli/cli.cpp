/*
 * Turns a command line into one call of a verb function and hands that function's result back as
 * the exit status. run reads the global options from the front, takes the next argument as the
 * verb, and checks that the paths fit Windows-1252 and that the program directory exists. It then
 * fills a Context with directories, clock, streams and the remaining arguments, finds the verb in
 * kVerbs and calls its function with that Context. Mistakes in the command line end with status 2,
 * a Failure thrown by a verb with status 1.
 */
#include "cli/cli.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "base/cp1252.h"
#include "base/failure.h"
#include "cli/context.h"

namespace bilvano::cli {
namespace {

// The text is kept by hand and is not built from kVerbs, so a new verb or option needs an entry
// here as well as its code. The adjacent literals join into one string, so each output line needs
// its own newline escape and each inner quote a backslash. run sends the same text to out for
// --help and to err after a usage error. Neither place adds a line end, so the last literal must
// bring it.
constexpr const char* kUsage =
    "Aufruf: bilvano-cli [--dir VERZEICHNIS] [--config DATEI] [--today TT.MM.JJJJ] VERB ...\n"
    "\n"
    "Globale Optionen:\n"
    "  --dir VERZEICHNIS    Programmverzeichnis (Vorgabe: das aktuelle Verzeichnis)\n"
    "  --config DATEI       Konfigurationsdatei, wie auf BILVANOs Befehlszeile\n"
    "  --today TT.MM.JJJJ   das heutige Datum festlegen\n"
    "\n"
    "Verben:\n"
    "  settings [--set SCHLÜSSEL=WERT]... [--write]\n"
    "                       die Einstellungen wie beim Programmstart lesen und als\n"
    "                       Schlüssel=Wert ausgeben; --set ändert eine Einstellung, mit\n"
    "                       --write wird die Datei wie beim Beenden geschrieben\n"
    "  records ART          alle Datensätze einer Datei als JSON, einer pro Zeile; ART:\n"
    "                       customers supplements addresses2 articles direct stock\n"
    "                       employees orders orders2 subscriptions subscriptions2\n"
    "                       purchases purchases2 positions partslists\n"
    "  convert-country on|off\n"
    "                       das Land-Eingabefeld ein- oder ausschalten und die\n"
    "                       Kundendatei umsetzen (Länderkennung aus der PLZ ins Feld\n"
    "                       Land bzw. zurück vor die PLZ), wie Einstellungen,\n"
    "                       Eingabeformulare nach \"Ja\"\n"
    "  fill FORMULAR [--customer N] [--order N] [--article N] AUSGABE\n"
    "                       ein Formular wie beim Drucken füllen (N: Satznummer ab 0,\n"
    "                       -1 für keinen; ein Auftrag bringt seinen Kunden mit);\n"
    "                       AUSGABE: --text DATEI (der gefüllte Text),\n"
    "                       --oem DATEI (im DOS-Zeichensatz), --pdf DATEI oder\n"
    "                       --png PRÄFIX [--dpi N] (je Seite PRÄFIX-1.png, PRÄFIX-2.png\n"
    "                       ...; N von 50 bis 600, Vorgabe 150)\n"
    "  print BELEG (--order N | --orders VON-[BIS] [--filter UN|AN|ST|SÄ])\n"
    "        [--copies K] (--pdf DATEI | --png PRÄFIX [--dpi N] | --printer NAME) [--yes]\n"
    "                       einen Beleg für einen Auftrag oder ab VON alle weiteren\n"
    "                       (bis BIS; mit --filter nur unbearbeitete, Angebote,\n"
    "                       stornierte, säumige) in einem Druckauftrag drucken, je\n"
    "                       Auftrag K-mal (Vorgabe: Kopien des Druckers); BELEG:\n"
    "                       invoice receipt delivery-note confirmation quotation\n"
    "                       payment-slip cod-a4 cod-a5 goods-a4 goods-a5 parcel-card\n"
    "                       parcel-label order-label dunning1 ... dunning5 lawyer oder\n"
    "                       form:DATEI (eigenes Formular), für Bestellungen\n"
    "                       purchase-order oder purchase-reminder; gibt je gedrucktem\n"
    "                       Auftrag seine Statuszeile als JSON aus\n"
    "  print BRIEF [--customer N] [--range nur|suchen|von|ab|alle] [--search FELD=WERT...]\n"
    "        [--copies K] (--pdf DATEI | --png PRÄFIX [--dpi N] | --printer NAME)\n"
    "                       für Kunden drucken wie das Kundenformular im Druckmodus:\n"
    "                       nur Kunde N (Vorgabe), die Treffer der Suche, ab N die\n"
    "                       Treffer, ab N alle oder alle Kunden; BRIEF: letter-a4\n"
    "                       letter-a5 serial-letter:TEXTDATEI oder mit --customer/--range\n"
    "                       parcel-label parcel-card form:DATEI; gibt je gedrucktem\n"
    "                       Kunden {\"customer\":N,\"NUMMER\":...} aus\n"
    "  print stock-order --article N [--copies K] (--pdf DATEI | --png PRÄFIX [--dpi N]\n"
    "        | --printer NAME)\n"
    "                       die Bestellung eines einzelnen Artikels (Lagersatz N) an\n"
    "                       seinen Lieferanten drucken wie das Lagerformular; danach\n"
    "                       gilt der Artikel als bestellt (JSON-Zeile mit LAGERFLAGS)\n"
    "  dunning [--levels all|none|N[,N]...] [--lawyer] [--copies K]\n"
    "          [--pdf DATEI | --png PRÄFIX | --text DATEI | --printer NAME]\n"
    "                       das Mahnwesen: ohne Ausgabe die fälligen Mahnungen wie\n"
    "                       \"Liste zeigen\" (eine JSON-Zeile je Auftrag, Stufe 6 ist der\n"
    "                       Anwaltsbrief; nichts fällig: Meldung Nr. 52), mit Ausgabe alle\n"
    "                       fälligen Mahnungen in einem Druckauftrag wie \"Drucken\" (eine\n"
    "                       JSON-Zeile je gedruckter Mahnung mit dem neuen Status);\n"
    "                       --levels wie die Kästchen (Vorgabe all), --lawyer\n"
    "                       \"Anwaltsbriefe\"; fehlt ein Formular: Rückgabewert 1\n"
    "  dunning-settings [SCHLÜSSEL=WERT]...\n"
    "                       die Mahnungseinstellungen wie im Fenster eingeben und\n"
    "                       übernehmen (days1 ... days5, lawyer, fee1 ... fee5); gibt\n"
    "                       die elf Werte aus\n"
    "  search ART FELD=WERT...\n"
    "                       Suche nach Beispiel (ART: customers, articles, stock);\n"
    "                       gibt die Satznummern aller Treffer aus\n"
    "  list ART [--mode fixed|compressed|true] [--file LISTENDATEI]\n"
    "                       die Liste, wie das Listenfenster sie zeigt (ohne --file die\n"
    "                       Arbeitsliste der Art im TEMP-Verzeichnis)\n"
    "  list orders [--family F] [--mode M] [--file LISTENDATEI]\n"
    "                       die Auftragsliste über AufList.TMP (oder LISTENDATEI) wie\n"
    "                       das Auftragslistenfenster sie zeigt\n"
    "  order-list all|journal|open|closed|subscriptions|purchases|customer N\n"
    "             [--period all|year|quarter|month|day] [--date TT.MM.JJJJ] [--mode M]\n"
    "             [--copies K] [AUSGABE]\n"
    "                       die Listen des Auftragsmenüs: alle Aufträge, Rechnungsjournal,\n"
    "                       offene Posten, abgeschlossene Aufträge (Zeitraum um --date,\n"
    "                       Vorgabe heute), Abo- und Bestellliste, Aufträge des Kunden N;\n"
    "                       schreibt AufList.TMP und gibt Kopf, Strich und Zeilen aus;\n"
    "                       nichts zu listen: Meldung Nr. 52 (Rückgabewert 1); mit\n"
    "                       AUSGABE (wie bei print-list) auch mit dem Listenformular\n"
    "                       der Liste gedruckt\n"
    "  print-list customers|articles|stock|orders|employees [--family F]\n"
    "             [--file LISTENDATEI] [--form DATEI] [--copies K] AUSGABE\n"
    "                       eine Liste mit ihrem Listenformular drucken (ohne --file\n"
    "                       die Arbeitsliste der Art, leer: alle Sätze); AUSGABE wie\n"
    "                       bei fill oder --printer NAME; K von 1 bis 99\n"
    "  print-records customers|articles|stock (--label|--form DATEI|--letter DATEI)\n"
    "             (--record N|--all|--from N|--search FELD=WERT... [--from N])\n"
    "             [--copies K] AUSGABE\n"
    "                       Aufkleber, ein Formular oder einen Serienbrief für die\n"
    "                       gewählten Sätze drucken (AUSGABE wie bei print-list); gibt\n"
    "                       ihre Satznummern aus\n"
    "  sort customers|articles|orders|subscriptions|purchases --key FELD [--down]\n"
    "       [--numbers]     die Datei physisch sortieren (FELD z. B. NAME, KONTAKT;\n"
    "                       bei Aufträgen NUMMER, STATUS, BESTELLDATUM, DATUM, OFFEN ...;\n"
    "                       gelöschte und leere Aufträge fallen weg)\n"
    "  order-maintenance [--family F] [--remove empty,cancelled,collective,quotation]\n"
    "                       Datenpflege: Aufträge nach Status entfernen (Vorgabe: leere,\n"
    "                       stornierte und in Sammelrechnungen aufgegangene), die übrigen\n"
    "                       neu numerieren; je entferntem Auftrag eine JSON-Zeile\n"
    "  add customer FELD=WERT...\n"
    "                       einen Kunden anlegen wie das Kundenformular; Felder der\n"
    "                       Ergänzung als SPEZIAL.FELD, der 2. Anschrift als\n"
    "                       KUNDEN2.FELD; gibt seine Satznummer aus\n"
    "  add article FELD=WERT... [LAGER.FELD=WERT]... [--part SATZ:MENGE]... [--yes]\n"
    "                       einen Artikel anlegen wie das Artikelformular (Felder wie\n"
    "                       dort, die J/N-Fragen als RABATTF, LAGERARTIKEL und\n"
    "                       PROVISIONSF); LAGER.FELD füllt danach das Lagerformular\n"
    "                       desselben Satzes (z. B. LAGER.BESTAND, LAGER.ORT1,\n"
    "                       LAGER.LIEFERANT=Satznummer des Kunden,\n"
    "                       LAGER.AUTOMATISCHE_BESTELLUNG=J); --part hängt der\n"
    "                       Stückliste den Artikel SATZ mit seiner Menge an; ohne\n"
    "                       --yes wird ein fast leeres Formular nicht gespeichert;\n"
    "                       gibt die Satznummer aus\n"
    "  add order --customer N [--family orders|subscriptions|purchases] [FELD=WERT]...\n"
    "            [--item ARTIKEL:MENGE[:RABATT[:PREIS[:TEXT]]]]...\n"
    "                       einen Auftrag anlegen wie das Auftragsformular (Felder wie\n"
    "                       dort, dazu MITARBEITER und TURNUS von -1 bis 10) und je\n"
    "                       --item eine Zeile\n"
    "                       der Posteneingabe übernehmen; ARTIKEL: Satznummer, Dn für\n"
    "                       den Direktartikel n oder D für einen neuen (PREIS als VK,\n"
    "                       TEXT mit | getrennt als Bezeichnungen); leerer RABATT: der\n"
    "                       des Kunden, leerer PREIS: aus dem Artikel; gibt die\n"
    "                       Satznummer aus\n"
    "  copy order SATZ [--family F] [--customer N]\n"
    "                       einen Auftrag kopieren (mit seinen Posten, unbezahlt), auf\n"
    "                       Wunsch für einen anderen Kunden; gibt die Satznummer aus\n"
    "  delete order SATZ [--family F] [--cancel]\n"
    "                       einen Auftrag löschen wie Löschen im Auftragsformular, mit\n"
    "                       --cancel stornieren wie dort Stornieren\n"
    "  totals SATZ [--family F]\n"
    "                       die Beträge eines Auftrags als JSON: zu zahlen, MwSt,\n"
    "                       Provisionsbasis, offen, beglichen, die Posten und je\n"
    "                       Artikel Menge und Betrag\n"
    "  pay SATZ BETRAG [--date TT.MM.JJJJ]\n"
    "                       Auftrag buchen (Abschließen): BETRAG ist der insgesamt\n"
    "                       gezahlte Betrag (Dezimalkomma erlaubt, nicht negativ); das\n"
    "                       Buchungsdatum ist ohne --date heute; gibt die Statuszeile\n"
    "                       des Auftrags als JSON aus\n"
    "  close SATZ [--date TT.MM.JJJJ]\n"
    "                       ebenso mit dem vorgeschlagenen Betrag (Rechnungsbetrag)\n"
    "  unpay SATZ [BETRAG] [--date TT.MM.JJJJ]\n"
    "                       Abschluß aufheben (Zurückbuchen), gezahlt bleibt BETRAG\n"
    "                       (Vorgabe 0)\n"
    "  cancel SATZ [--family F] [--yes]\n"
    "                       den Auftrag stornieren (Bestand und Umsatz zurück)\n"
    "  status SATZ [--family F] [--check KÄSTCHEN]... [--uncheck KÄSTCHEN]...\n"
    "         [--date TT.MM.JJJJ] [--yes]\n"
    "                       Status bearbeiten: KÄSTCHEN sind Bitnummern, durch Kommas\n"
    "                       getrennt (1 Abgeschlossen, 7 Rechnung, 2 3 4 9 10 Mahnungen,\n"
    "                       11 Anwaltsbrief, 8 Angebot, 13 Lieferschein, 5 storniert,\n"
    "                       12 Sammelrechnung), der Reihe nach angeklickt\n"
    "  reorder              Bestellwesen, Bestellungen: den Bestellvorschlag bilden und\n"
    "                       je Lieferant die offene Bestellung ergänzen oder eine neue\n"
    "                       anlegen; gibt die Satznummer jeder Bestellung aus\n"
    "  receive SATZ [--partial MENGE]...\n"
    "                       Bestellung erhalten (Buchen): ohne --partial Vollieferung,\n"
    "                       sonst Teillieferung mit den Mengen der Posten der Reihe\n"
    "                       nach (fehlende: die bestellte Menge); bucht den Bestand\n"
    "                       und gibt die Statuszeile der Bestellung aus\n"
    "  convert-subscriptions orders|purchases [--days N]\n"
    "                       Abo's in Aufträge wandeln bzw. Bestelliste erstellen für\n"
    "                       heute (orders) oder morgen (purchases) oder N Tage nach\n"
    "                       heute; gibt die Satznummern der Aufträge bzw. Bestellungen\n"
    "                       aus\n"
    "  collective-invoice KUNDE | --all [--yes]\n"
    "                       Sammelrechnung für den Kunden (Satznummer) oder für alle\n"
    "                       Kunden; gibt die Satznummer jedes Sammelauftrags aus\n"
    "  calculate SATZ [--set ZELLE=TEXT]... [--store]\n"
    "                       das Kalkulationsformular eines Artikels: TEXT der Reihe nach\n"
    "                       in die Zellen 1 bis 9 eingeben, die zehn Zellen als JSON\n"
    "                       ausgeben; --store übernimmt die Preise und speichert\n"
    "  add employee FELD=WERT...\n"
    "                       einen Mitarbeiter anlegen wie die Mitarbeitereingabe\n"
    "                       (FELD z. B. NUMMER, NAME1, PROVISIONSSATZ; MITARBEITERFLAGS=1\n"
    "                       für Provision pro Auftrag); gibt seine Satznummer aus\n"
    "  stock-list minimum|inventory|proposal [--mode fixed|compressed|true]\n"
    "                       Mindestliste, Inventurliste oder Bestellvorschlag in die\n"
    "                       Arbeitsliste ArtList.TMP schreiben und wie das Listenfenster\n"
    "                       ausgeben; eine leere Liste meldet Nr. 52 (Rückgabewert 1)\n"
    "                       Die Lagerhaltung ist die Einstellung byte.7 (0 immer\n"
    "                       abbuchen, 1 vorher fragen, 2 keine Lagerbuchungen)\n"
    "  backup [--to VERZEICHNIS] [--yes]\n"
    "                       die Daten sichern wie Datei, Sichern (ohne --to in das\n"
    "                       eingestellte Sicherungsverzeichnis); je Datei eine Zeile\n"
    "                       NAME<TAB>BYTES (NAME<TAB>- für eine fehlende Datei)\n"
    "  backup-check [--yes] die Sicherungserinnerung nach einem Befehl: nichts fällig,\n"
    "                       keine Ausgabe; sonst eine JSON-Zeile {\"due\":[...],\n"
    "                       \"answer\":...} und bei \"Ja\" die Zeilen der Sicherung\n"
    "  restore --from VERZEICHNIS [--yes]\n"
    "                       eine Sicherung zurückholen (nur vollständig und mit\n"
    "                       ganzen Datensätzen; alle Dateien zusammen oder keine)\n"
    "  volumes              die Datenmengen wie ?, Info: je Datei eine JSON-Zeile\n"
    "  delete-data orders|customers|articles... [--yes]\n"
    "                       ganze Datengruppen löschen wie Datei, Neu; gibt die\n"
    "                       gelöschten Dateien aus\n"
    "  period [all|year|quarter|month|day] [--date TT.MM.JJJJ]\n"
    "                       der Zeitraum wie im Dialog \"welcher Zeitraum ?\" als\n"
    "                       JSON-Text (ohne Wahl die Vorauswahl aus byte.9, ohne\n"
    "                       --date das heutige Bezugsdatum); Verben, die einen\n"
    "                       Zeitraum fragen, nehmen --period WAHL [--date D] oder\n"
    "                       --cancel (Abbruch im Dialog)\n"
    "  statistics line|pie [--customer N | --article N [--pieces]] [--date D]\n"
    "             [--kind K] [--png DATEI [--size BxH]]\n"
    "  statistics order N [--kind K] [--png DATEI [--size BxH]]\n"
    "                       die Umsatzstatistik als JSON: Liniengrafik (schreibt\n"
    "                       Linien.TMP) oder Tortengrafik des Betriebs, eines Kunden,\n"
    "                       eines Artikels (Beträge oder mit --pieces Stückzahlen)\n"
    "                       oder eines Auftrags; K ist die Darstellung wie im Menü des\n"
    "                       Fensters (0 Gesamt, 1 Jahr, 2 Quartal, 3 Monat, 4 Tag) und\n"
    "                       wird wie dort in byte.9 gespeichert; --png zeichnet die\n"
    "                       Grafik wie das Fenster (Vorgabe 960x640 Bildpunkte)\n"
    "  commission list [--period WAHL [--date D] | --cancel]\n"
    "                  [--mode fixed|compressed|true]\n"
    "                       die Provisionsliste aller Mitarbeiter wie das Listenfenster\n"
    "  commission orders MITARBEITER [--period WAHL [--date D] | --cancel]\n"
    "                       die Auftragsliste eines Mitarbeiters (Satznummer), eine\n"
    "                       JSON-Zeile je Auftrag; beide schreiben die Provision in die\n"
    "                       Mitarbeiterdatei; eine leere Liste meldet Nr. 52\n"
    "\n"
    "Fragen werden mit --yes mit \"Ja\" beantwortet, sonst mit \"Nein\" (Rückgabewert 1).\n"
    "\n"
    "Rückgabewert: 0 erledigt, 1 Fehler, 2 falsche Eingabe, 3 ein anderer Arbeitsplatz\n"
    "hält die Sperre.\n";

// Pairs the word typed on the command line with the function that carries it out. run compares the
// whole word, case included, so print does not catch print-list, and Print matches nothing.
struct Verb {
  const char* name;
  // The returned number becomes the result of run unchanged, so it should be one of the kExit
  // values from the header. A function may also throw Failure, which run turns into kExitFailure.
  int (*run)(Context&);
};
// Only the first word of a command stands here. For a command of two words, such as commission
// list, the second word reaches the function as arguments[0], and the function itself tells the
// variants apart. The names all differ, so the order of the entries has no influence on which
// function runs. A verb function that is not entered here cannot be reached through run.
constexpr Verb kVerbs[] = {{"settings", settingsVerb}, {"records", recordsVerb}, {"search", searchVerb},
                           {"list", listVerb},         {"sort", sortVerb},       {"add", addVerb}, {"fill", fillVerb},
                           {"convert-country", convertCountryVerb}, {"backup", backupVerb},
                           {"backup-check", backupCheckVerb}, {"restore", restoreVerb},
                           {"volumes", volumesVerb}, {"delete-data", deleteDataVerb},
                           {"calculate", calculateVerb}, {"stock-list", stockListVerb}, {"copy", copyVerb},
                           {"order-list", orderListVerb}, {"order-maintenance", orderMaintenanceVerb},
                           {"print-list", printListVerb}, {"print-records", printRecordsVerb},
                           {"delete", deleteVerb}, {"totals", totalsVerb}, {"period", periodVerb},
                           {"statistics", statisticsVerb}, {"commission", commissionVerb},
                           {"pay", payVerb}, {"close", closeVerb}, {"unpay", unpayVerb},
                           {"cancel", cancelVerb}, {"status", statusVerb},
                           {"collective-invoice", collectiveInvoiceVerb}, {"print", printVerb},
                           {"dunning", dunningVerb}, {"dunning-settings", dunningSettingsVerb},
                           {"reorder", reorderVerb}, {"receive", receiveVerb},
                           {"convert-subscriptions", convertSubscriptionsVerb}};

} // namespace

// Reports a mistake in the verb's own arguments. It returns the status so that a verb can print
// the message and stop in one return statement. Unlike usageError in run it leaves out the long
// help text, so the reason is not buried.
int Context::badInput(const std::string& utf8Message) const {
  // The message goes out unconverted and must already be UTF-8. Text that comes as Windows-1252
  // has to pass through utf8FromCp1252 before it is built into a message.
  err << "bilvano-cli: " << utf8Message << '\n';
  return kExitBadInput;
}

// Works in a fixed order: options, verb, path checks, context, call of the verb. The first problem
// found decides the message, so a missing directory is reported before an unknown verb. For the
// arguments --dir /data pay 5 100 the options end at index 2, pay becomes the verb, and its
// function sees only 5 and 100.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        RenderTargets* renderTargets, ChartPictures* chartPictures) {
  // Stays empty without --dir, and so does configuration without --config. An empty directory is
  // replaced by the current one after the options are read, while an empty configuration is handed
  // to resolveDirectories as it is.
  std::string directory;
  std::string configuration;
  // Optional, so that a missing --today can be told apart from a given date; the choice of clock
  // further down depends on it.
  std::optional<CalendarDate> today;
  // Declared outside the loop because its position is still needed afterwards: it first marks the
  // verb and then the first argument of the verb.
  std::size_t i = 0;
  // Prints the reason first, then a blank line and the whole help. It hands back the same status
  // each time, so a check can report and leave run in one return statement.
  auto usageError = [&](const std::string& message) {
    err << "bilvano-cli: " << message << "\n\n" << kUsage;
    return kExitBadInput;
  };

  // Each round uses up an option and its value: the value through the ++i in the body, the option
  // through the ++i of the loop. With --dir /data pay 5, i goes from 0 to 2, where pay ends the
  // loop. A repeated option overwrites the earlier value, so the last one counts.
  for (; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Stands before the test for a value because help takes none. It works only in front of the
    // verb; behind it, --help is an ordinary argument of the verb. Options to its left have
    // already been processed, so an error in one of them is reported instead of the help.
    if (option == "--help" || option == "-h") {
      out << kUsage;
      return kExitOk;
    }
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix. The first argument without it is taken as the verb, even a word with a single dash
    // such as -x.
    if (option.rfind("--", 0) != 0) break;
    // Tested before the name of the option is known to be valid. An unknown --foo at the very end
    // is therefore reported as lacking its value, while --foo bar gives the message about the
    // unknown option. The test also keeps the read of the next argument within the vector.
    if (i + 1 >= arguments.size()) return usageError("Zu " + option + " fehlt der Wert.");
    // The value is taken whatever it looks like. In --dir --config x the text --config becomes the
    // directory and x the verb.
    const std::string& value = arguments[++i];
    if (option == "--dir") {
      directory = value;
    } else if (option == "--config") {
      configuration = value;
    } else if (option == "--today") {
      // The spelling is checked as well as the date itself. The length test comes first in the
      // condition, so positions 2 and 5 exist when they are read. Two digits, a dot, two digits, a
      // dot and four digits make 2+1+2+1+4 = 10 characters; a day written with one digit gives 9
      // and is refused.
      const CalendarDate date = parseDate(value);
      if (value.size() != 10 || value[2] != '.' || value[5] != '.' || !isValidDate(date))
        return usageError("--today erwartet ein Datum TT.MM.JJJJ, nicht \"" + value + "\".");
      today = date;
    } else {
      return usageError("Unbekannte Option " + option + ".");
    }
  }
  // True without any arguments and also when there were only options with their values, for
  // example just --dir /data.
  if (i >= arguments.size()) return usageError("Es fehlt das Verb.");
  // Takes the verb and moves i past it. From here on i marks the first argument of the verb, or
  // the end if it has none.
  const std::string verbName = arguments[i++];

  // Paths travel through the logic as Windows-1252 text.
  if (directory.empty()) directory = std::filesystem::current_path().string();
  // The UTF-8 original is kept beside the converted text: the directory test and its message use
  // directory, while the paths for the context are built from the converted form. An empty
  // optional means that the conversion failed, and the verb is then not started.
  const auto directoryText = cp1252FromUtf8(directory);
  const auto configurationText = cp1252FromUtf8(configuration);
  if (!directoryText || !configurationText)
    return usageError("Pfade müssen in Windows-1252 darstellbar sein.");
  // With an error_code, is_directory answers false instead of throwing. A missing path, an
  // ordinary file and a path that cannot be examined thus all end in the same message.
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error))
    return usageError("Das Programmverzeichnis " + directory + " gibt es nicht.");

  // Receives err and not out, so that out remains for the results of the verb. It is declared
  // before the context, which is given it, and so outlives it.
  StreamDesktop desktop(err);
  // The directories start as a default value and are filled in below, as is the clock, before a
  // verb sees the context. The argument list is a copy of what follows the verb: with --dir /data
  // pay 5 100, i is 3 here and the list holds 5 and 100. If nothing follows, both iterators are
  // equal and the list is empty.
  Context context{Directories{}, nullptr, desktop, out, err,
                  std::vector<std::string>(arguments.begin() + static_cast<long>(i), arguments.end())};
  // This pointer and chartPictures may be null, which is their default in the header, and run
  // passes them on without testing them. The objects stay with the caller and must live until run
  // returns.
  context.renderTargets = renderTargets;
  context.chartPictures = chartPictures;
  // The same directories as BILVANO's: TEMP (or the program directory) for working lists.
  std::string program = *directoryText;
  while (program.size() > 1 && program.back() == '/') program.pop_back();
  const char* temp = std::getenv("TEMP");
  // getenv gives null for an unset variable, so the pointer is tested before it is converted. A
  // TEMP that does not fit Windows-1252 is treated like an unset one and is not an error, unlike
  // the two paths above.
  const auto tempText = temp ? cp1252FromUtf8(temp) : std::nullopt;
  // The first argument is the path of a name inside the program directory, not the directory
  // itself: /data/ loses its slash in the loop above and becomes /data/bilvano-cli. That loop
  // stops at one character, so a lone / is kept. The string_view points into tempText, which lives
  // until run ends.
  context.directories = resolveDirectories(program + "/bilvano-cli",
                                           tempText ? std::optional<std::string_view>(*tempText) : std::nullopt,
                                           *configurationText);
  // Verbs take the current day from this clock, as commission does for its period, so --today acts
  // in one place. It must be set before the verb is called, because commission dereferences it
  // without a test.
  if (today) context.clock = std::make_unique<FixedDateClock>(*today);
  else context.clock = std::make_unique<SystemClock>();

  // One verb runs at most, since a match leaves run either through the return in the try block or
  // through the one in the handler. Getting past the loop therefore means that no name matched.
  for (const Verb& verb : kVerbs) {
    if (verbName != verb.name) continue;
    try {
      // The only place where kExitLocked can come from: run has no return of its own with that
      // status, but commission, for instance, returns it when it does not get the lock.
      return verb.run(context);
    } catch (const Failure& failure) {
      // The description is Windows-1252 text and is converted for the UTF-8 output. The help is
      // left out, since the command line itself was understood. Exceptions of other types are not
      // caught here and leave run.
      err << "bilvano-cli: Fehler Nr. " << failure.number() << ": "
          << utf8FromCp1252(failure.description()) << '\n';
      return kExitFailure;
    }
  }
  // Comes after the path checks, so an unknown verb is named only if the program directory was
  // accepted.
  return usageError("Unbekanntes Verb \"" + verbName + "\".");
}

} // namespace bilvano::cli
