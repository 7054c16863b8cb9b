#pragma once
// The two dialogs of an order's status: "Auftrag buchen" (booking the payment, and its
// undo) and "Auftrag-Status bearbeiten (ACHTUNG: nur für Profi's)". What they do is the
// OrderBooking's and the StatusEditor's; the windows show them and hand them what was
// typed and clicked. A failure of a button closes the dialog and is thrown on from run().
#include "core/ui/command_dialog.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "orders/order_booking.h"
#include "orders/status_editor.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bilvano {

// The help at a topic (Windows-1252).
using ShowHelp = std::function<void(const std::string& topic)>;

class BookingDialog : public CommandDialog {
  Q_OBJECT

public:
  BookingDialog(OrderBooking& booking, Desktop& desktop, ShowHelp showHelp, QWidget* parent = nullptr);

  // Runs modally; true when the order was booked.
  bool run();

  QLineEdit* paid() const { return paid_; }
  QLineEdit* date() const { return date_; }
  QLabel* invoiceAmount() const { return invoiceAmount_; }
  QPushButton* button(const QString& caption) const;

private:
  void book();

  OrderBooking& booking_;
  Desktop& desktop_;
  ShowHelp showHelp_;
  QLabel* invoiceAmount_ = nullptr;
  QLineEdit* paid_ = nullptr;
  QLineEdit* date_ = nullptr;
  bool booked_ = false;
};

class StatusEditorDialog : public CommandDialog {
  Q_OBJECT

public:
  StatusEditorDialog(StatusEditor& editor, Desktop& desktop, ShowHelp showHelp, QWidget* parent = nullptr);

  // Runs modally; true when the status was stored.
  bool run();

  QCheckBox* box(int bit) const { return boxes_.at(bit); }
  QLineEdit* date() const { return date_; }
  QPushButton* button(const QString& caption) const;

private:
  void showBoxes();
  void ok();

  StatusEditor& editor_;
  Desktop& desktop_;
  ShowHelp showHelp_;
  std::map<int, QCheckBox*> boxes_;
  QLineEdit* date_ = nullptr;
  bool stored_ = false;
};

// "&Abschließen..." / "Abschluß auf&heben...": the booking dialog on order record n
// (message 43 instead when its invoice was not printed). Throws Failure.
void runBookingDialog(BookingServices services, BookingMode mode, std::int64_t n, const ShowHelp& showHelp,
                      QWidget* parent);

// "&Status bearbeiten...": the status editor on order record n. Throws Failure.
void runStatusEditorDialog(StatusEditorServices services, std::int64_t n, const ShowHelp& showHelp, QWidget* parent);

} // namespace bilvano
