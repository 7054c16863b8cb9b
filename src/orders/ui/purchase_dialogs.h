#pragma once
// The dialogs of purchasing: the alert and the input box of the receipt of goods
// ("Bestellung erhalten") and the conversion dialog of the subscription orders ("Abo's in
// Aufträge umwandeln" / "Abo's in Bestellungen umwandeln").
#include <functional>
#include <string>

#include "orders/purchase_orders.h"
#include "orders/subscription_conversion.h"

class QWidget;

namespace bilvano {

// The receipt's alert and input box over the active window.
ReceiptQuestions receiptQuestions();

// What the conversion dialog is for: the orders ("von &Heute" preselected) or the
// purchase orders ("von &Morgen" preselected).
enum class ConversionTarget { Orders, Purchases };

// The conversion dialog; the day offset chosen, -1 for "&Abbruch" (Escape, close box).
int runConversionDialog(ConversionTarget target, const std::function<void(const std::string& topic)>& showHelp,
                        QWidget* parent);

} // namespace bilvano
