#pragma once
// The four printers the program prints on, each with its own set-up and number of
// copies: the standard printer for documents, the label printer, the envelope printer
// for letters and shipping forms, and the form printer for pre-printed forms.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace bilvano {

// The number is the role's index in the settings (set-up blocks and copies bytes 10 + n).
enum class PrinterRole : int { Label = 0, Envelope = 1, Form = 2, Standard = 3 };

// The roles in the order "Druckereinrichtung" lists them, with their captions (UTF-8).
struct PrinterRoleEntry {
  PrinterRole role;
  const char* caption;
};
const std::array<PrinterRoleEntry, kPrinterRoles>& printerRoleEntries();

inline constexpr int kFewestCopies = 1;
inline constexpr int kMostCopies = 99;

// Copies kept within 1 ... 99.
int clampCopies(long long copies);
// What a copies field holds as a number of copies: its numeric value, truncated and
// clamped; a text that is not a number counts as 1.
int copiesFromText(std::string_view text);

// The copies setting of a role (clamped, so a damaged byte never prints 0 or 200 copies).
int roleCopies(const Settings& settings, PrinterRole role);
void setRoleCopies(Settings& settings, PrinterRole role, int copies);

// The copies of the job being started (settings byte 4).
int jobCopies(const Settings& settings);
void setJobCopies(Settings& settings, int copies);

// The printer a role's set-up names: the device name of its printer-names block (driver,
// device and port names behind four 16-bit offsets); nullopt when the role has none (the
// system's default printer) or the block is damaged. Windows-1252.
std::optional<std::string> rolePrinterName(const Settings& settings, PrinterRole role);
// Stores `printerName` (Windows-1252) as the role's printer; an empty name returns the
// role to the system's default printer. The device-settings block is dropped, since it
// belonged to the printer named before.
void setRolePrinterName(Settings& settings, PrinterRole role, std::string_view printerName);

} // namespace bilvano
