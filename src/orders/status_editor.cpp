/*
 * Edits one order's status word as a set of check boxes together with a date, and stores both with
 * the bookings the new status calls for. open() reads the order once; setChecked() changes only
 * the boxes in memory and carries dependent boxes along. ok() checks the date, merges the boxes
 * into the word through newStatus(), asks for confirmation when the word changed, and then works
 * on the copy open() read.
 */
#include "orders/status_editor.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "masterdata/stock_booking.h"
#include "orders/document_effects.h"
#include "orders/order_booking.h"
#include "orders/order_bookings.h"
#include "orders/order_status.h"

namespace bilvano {
namespace {

constexpr StatusCheckBox kBoxes[] = {
    {1, "&Abgeschlossen"},         {7, "&Rechnung gedruckt"},     {2, "&1. Mahnung gedruckt"},
    {3, "&2. Mahnung gedruckt"},   {4, "&3. Mahnung gedruckt"},   {9, "&4. Mahnung gedruckt"},
    {10, "&5. Mahnung gedruckt"},  {11, "An&waltsbrief gedruckt"}, {8, "A&ngebot gedruckt"},
    {13, "&Lieferschein gedruckt"}, {5, "&storniert"},             {12, "Sa&mmelrechnung"},
};

constexpr int kClosed = 1;
constexpr int kInvoice = 7;
constexpr int kCollective = 12;
constexpr int kDeliveryNote = 13;
// The dunning levels 1 to 5 and the lawyer's letter, lowest first.
constexpr int kLevelBits[] = {2, 3, 4, 9, 10, 11};

// Gives the position in kLevelBits, not the bit: bit 9 is level 3 and bit 11 level 5, while bit 7
// gives -1.
int dunningLevelOf(int bit) {
  const auto at = std::find(std::begin(kLevelBits), std::end(kLevelBits), bit);
  return at == std::end(kLevelBits) ? -1 : static_cast<int>(at - std::begin(kLevelBits));
}

} // namespace

std::span<const StatusCheckBox> statusCheckBoxes() { return kBoxes; }

const StatusCheckBox* findStatusCheckBox(int bit) {
  for (const StatusCheckBox& box : kBoxes)
    if (box.bit == bit) return &box;
  return nullptr;
}

// boxes_ and date_ are computed from order_, so order_ must stay declared before them in the
// class. No rule is applied here: a stored word appears as it is until a box is clicked.
StatusEditor::StatusEditor(StatusEditorServices services, std::int64_t n, Order order)
    : services_(services), n_(n), order_(std::move(order)),
      boxes_(static_cast<std::uint16_t>(order_.main.integer("STATUS")) & orderstatus::EditorBits),
      date_(trim(order_.main.text("BEARDATUM"))) {}

std::optional<StatusEditor> StatusEditor::open(StatusEditorServices services, std::int64_t n) {
  OrderFile file(services.store, services.settings, services.desktop, services.today);
  if (n < 0 || n >= file.count()) return std::nullopt;
  Order order;
  if (!file.read(n, order, -1).valid) return std::nullopt;
  return StatusEditor(services, n, std::move(order));
}

void StatusEditor::set(int bit, bool checked) {
  const auto mask = static_cast<std::uint16_t>(1u << bit);
  boxes_ = checked ? static_cast<std::uint16_t>(boxes_ | mask) : static_cast<std::uint16_t>(boxes_ & ~mask);
}

// Checking the 3rd dunning (bit 4, level 2) also sets bits 7, 2 and 3; unchecking it clears 9, 10
// and 11. Companions go through set(), which triggers no further rule, so each rule has to name
// everything it implies.
void StatusEditor::setChecked(int bit, bool checked) {
  if (!findStatusCheckBox(bit)) return;
  set(bit, checked);
  const int level = dunningLevelOf(bit);
  if (checked) {
    if (bit == kClosed) set(kInvoice, true);
    if (bit == kCollective) set(kDeliveryNote, true);
    if (level >= 0) {
      // A level implies the invoice and every level below it.
      set(kInvoice, true);
      for (int lower = 0; lower < level; ++lower) set(kLevelBits[lower], true);
    }
    return;
  }
  if (bit == kInvoice) {
    set(kClosed, false);
    for (const int dunning : kLevelBits) set(dunning, false);
  }
  if (bit == kDeliveryNote) set(kCollective, false);
  if (level >= 0)
    for (int higher = level; higher < static_cast<int>(std::size(kLevelBits)); ++higher)
      set(kLevelBits[higher], false);
}

std::uint16_t StatusEditor::newStatus() const {
  const auto old = static_cast<std::uint16_t>(order_.main.integer("STATUS"));
  return static_cast<std::uint16_t>((old & ~orderstatus::EditorBits) | boxes_);
}

bool StatusEditor::ok() {
  const std::string typed(trim(date_));
  if (!typed.empty()) {
    if (const auto problem = dateProblem(typed, "letztes Bearbeitungsdatum")) {
      services_.desktop.beep();
      services_.desktop.showNotice(*problem, MessageIcon::Exclamation, " &OK ");
      return false;
    }
  }
  // parseDate runs only on text that dateProblem has passed.
  const std::string date = typed.empty() ? std::string() : formatDate(parseDate(typed));
  OrderFile file(services_.store, services_.settings, services_.desktop, services_.today);
  const auto old = static_cast<std::uint16_t>(order_.main.integer("STATUS"));
  const std::uint16_t status = newStatus();
  // order_ is still untouched here, so after "Nein" the editor goes on with the word it read.
  if (status != old && showMessage(services_.desktop, 58, ButtonSet::YesNo) != 1) return false;
  order_.main.setText("BEARDATUM", date);
  order_.main.setInteger("STATUS", status);
  if (status == old) {
    file.write(n_, order_);
    return true;
  }
  // A cancelled status leaves through cancelOrder; the stock and turnover steps below are not
  // reached.
  if (status & orderstatus::Cancelled) {
    cancelOrder(file, services_.store, services_.settings, n_, order_, services_.today);
    return true;
  }
  Record& main = order_.main;
  if (status & (orderstatus::InvoicePrinted | orderstatus::DeliveryNotePrinted)) {
    DocumentEffects effects({services_.store, services_.settings, services_.today,
                             [this] { return shouldBookStock(services_.settings, services_.desktop); }});
    effects.bookStockAsPrinted(main);
  }
  // The word is read from the record again instead of from `status`, so a bit the stock booking
  // put there counts and is kept. TurnoverAdded stops a later run from adding the same order's
  // amount again.
  if ((main.integer("STATUS") & orderstatus::InvoicePrinted) && !(main.integer("STATUS") & orderstatus::TurnoverAdded)) {
    addToTurnover(services_.store, main.integer("KUNDE"), orderPayable(services_.store, services_.settings, main));
    main.setInteger("STATUS", main.integer("STATUS") | orderstatus::TurnoverAdded);
  }
  // Written last, so that the flag set above is stored together with the status.
  file.write(n_, order_);
  return true;
}

} // namespace bilvano
