#pragma once
// Filling a form file: every placeholder of the form text is replaced by its value (the
// totals handled here, the position table, the list block and the variables through
// their hooks), and the filled text of each page goes to the page renderer (printer,
// PDF, preview) or to a text file (export, as it is or in the DOS code page 850).
//
// A form print runs one page pass, and another for every further page as long as a
// position table or list block has line items or entries left. Each pass fills the whole
// form text again, so headers and footers repeat and {SEITE} counts up.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "forms/print_job.h"
#include "platform/desktop.h"
#include "platform/print_device.h"

namespace bilvano {

struct Settings;

// Where the filled text goes.
enum class FillMode : int {
  Render = 0, // drawn by the page renderer on a PrintDevice
  Text = 1,   // written to a text stream as it is (Windows-1252)
  Oem = 2,    // written to a text stream converted to the DOS code page 850
};

struct FormOutput {
  FillMode mode = FillMode::Render;
  PrintDevice* device = nullptr; // FillMode::Render
  std::ostream* text = nullptr;  // FillMode::Text and FillMode::Oem; each pass adds its text + CR LF
};

// The records a form print is about (0-based record numbers; negative = none).
struct FormRecordNumbers {
  double customer = -1;
  double order = -1;   // negative: no order, the form is filled without line items
  double article = -1; // used when there is no order
};

// The print settings the fill pass and the renderer read.
struct FormSettings {
  int topMargin = 0;  // "Druckerrand oben:", in text lines of the device default font
  int leftMargin = 0; // "Druckerrand links:", in characters of the device default font
  int decimals = 2;   // "Nachkommastellen:"
};
FormSettings formSettings(const Settings& settings);

// Sums of the order list blocks (AUF... over the form print, AUFLISTE... per page pass).
struct ListSums {
  double open = 0;
  double paid = 0;
  double vat = 0;        // VAT of orders of customers not exempt from VAT
  double exemptPaid = 0; // paid amounts of orders of exempt customers ("3A")
};

// The state of one form print, fresh for every call of fillForm. The hooks read and
// update it.
struct FormPrintState {
  FillMode mode = FillMode::Render;
  FormRecordNumbers records;

  // Running totals, 0 at the start of the form print.
  double discountTotal = 0;
  std::array<double, 3> vatTotals{}; // VAT classes 0, 1, 2
  std::array<double, 3> netTotals{}; // net amounts of the lines of VAT classes 0, 1, 2
  double subtotal = 0;               // running sum of line totals
  double subtotalShown = 0;          // the copy {ZWISCHENSUMME} prints; set after each table
  ListSums listSums;                 // AUFOFFEN, AUFBEGLICHEN, AUFMWST, AUF3A
  ListSums listBlockSums;            // AUFLISTEOFFEN ... of the current page pass
  double inventoryTotal = 0;         // INVENTUR

  // Total strings printed for {NETTOSUMME}, {MWST} and {GESAMTSUMME}: 0 in width 9 at the
  // start (net and gross with the decimals setting, VAT with 2 decimals).
  std::string netSum;
  std::string vatSum;
  std::string grossSum;

  double page = 1;              // SEITE; the renderer adds 1 after every page
  bool keepBlanks = false;      // set by a value that keeps its trailing blanks
  bool specialDataUsed = false; // a variable read the customer's supplementary record

  // The position table's and the list block's progress: the record number of the next
  // line item (or 0 while list entries remain), -1 when nothing is left.
  double positionReference = -1;
  double positionNumber = 0;    // line items printed so far
  double listEntriesDone = 0;   // list entries printed so far
  // Text output: where in the form text the unfinished list block's placeholder stands;
  // the next pass starts there.
  std::optional<std::size_t> listRestartOffset;
};

// ---- The hooks: the parts of a form print that belong to the record-kind modules. Every
// default does nothing ("not handled").

// Loads the records the variables read (customer with second address and supplementary
// data, order with its extension and employee; or the article when there is no order).
class FormRecords {
public:
  virtual ~FormRecords() = default;
  // Returns the record number of the order's first line item, or -1 when it has none.
  // Without an order (numbers.order negative) the fill pass takes -1 whatever it returns.
  virtual double load(const FormRecordNumbers& numbers, FormPrintState& state);
  // The amount payable of the current order for {GESAMTPREIS...}; the current line item
  // is read again afterwards. nullopt: not handled (the placeholder stays as it is).
  virtual std::optional<double> amountPayable(FormPrintState& state);
};

// Turns a variable placeholder into its value.
class VariableResolver {
public:
  virtual ~VariableResolver() = default;
  // token: from "{" to "}" inclusive, as written in the form. Returns the value, or the
  // token unchanged when the name is not a variable. May set state.keepBlanks.
  virtual std::string resolve(std::string_view token, FormPrintState& state, PrintJob& job);
};

struct BlockRequest {
  // "{RECHNUNG." or "{LISTE." is followed by a number and the row template; rowTemplate is
  // the text after the number up to and including the closing "}".
  std::string_view rowTemplate;
  // The number read and truncated (clamped to +-1000000; 0 when none was written). For a
  // position table: rows per page = |rows|, 0 meaning 15. For a list block: 0 = no limit,
  // negative = no rows.
  int rows = 0;
  FillMode mode = FillMode::Render;
};

// "{RECHNUNG.n template}": one page's share of the order's line items.
class PositionTableBuilder {
public:
  virtual ~PositionTableBuilder() = default;
  // Returns the table text (rows separated by CR LF) and updates positionReference,
  // positionNumber, the running totals and the total strings; nullopt: not handled (the
  // placeholder stays as it is and the pass does not count as one with a table).
  virtual std::optional<std::string> build(const BlockRequest& request, FormPrintState& state,
                                           PrintJob& job);
};

// "{LISTE.n template}": one page's share of the print list's entries.
class ListBlockBuilder {
public:
  virtual ~ListBlockBuilder() = default;
  // Returns the block text and updates listEntriesDone and positionReference (0 while
  // entries remain, -1 when the list is finished); nullopt: not handled.
  virtual std::optional<std::string> build(const BlockRequest& request, FormPrintState& state,
                                           PrintJob& job);
};

// Null hooks take the "not handled" defaults.
struct FormHooks {
  FormRecords* records = nullptr;
  VariableResolver* variables = nullptr;
  PositionTableBuilder* positionTable = nullptr;
  ListBlockBuilder* listBlock = nullptr;
};

// What a form print needs from around it.
struct FormEnvironment {
  Desktop& desktop;
  FormSettings settings;
  std::string programDirectory; // Windows-1252, no trailing separator
  FormHooks hooks;
};

// The most bytes of a form file that are read; a file of kFormSizeWarning bytes or more
// is reported with message 6 first.
inline constexpr std::size_t kFormReadLimit = 32000;
inline constexpr std::size_t kFormSizeWarning = 30001;

// The form file a print uses: `path` (Windows-1252, stored form) when it exists, else its
// name (the part after the last "\" or "/") in the program directory; nullopt when
// neither exists.
std::optional<std::filesystem::path> findForm(std::string_view path, const std::string& programDirectory);

// Fills one form: the form file at `path` (Windows-1252, stored form: "\" or "/"
// separators, a drive letter is dropped). When it does not exist there, its name (the
// part after the last "\" or "/") is looked for in the program directory; when it is not
// there either, a beep and nothing else. Returns the state at the end; job.cancelled
// tells whether the user stopped the job.
FormPrintState fillForm(std::string_view path, const FormOutput& output,
                        const FormRecordNumbers& records, FormEnvironment& environment,
                        PrintJob& job);

// The same on a form text already read (at most kFormReadLimit bytes are used, without
// message 6).
FormPrintState fillFormText(std::string_view formText, const FormOutput& output,
                            const FormRecordNumbers& records, FormEnvironment& environment,
                            PrintJob& job);

// A whole print job of one copy of one form on a device: starts the job `jobName`, fills
// the form in FillMode::Render, ends the job when it was neither cancelled nor refused a
// page, otherwise aborts it. Returns true when the job was ended normally.
bool printForm(PrintDevice& device, std::string_view jobName, std::string_view path,
               const FormRecordNumbers& records, FormEnvironment& environment, PrintJob& job);

} // namespace bilvano
