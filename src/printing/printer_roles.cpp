/*
 * Keeps the print settings of the four roles inside Settings: a copies byte per role, one more for
 * the job being started, and a packed block that names the printer. Copies are clamped both when
 * written and when read, so a stored byte is not relied on to be in range. rolePrinterName takes
 * apart the layout that setRolePrinterName puts together, so a change to one needs the same change
 * in the other.
 */
#include "printing/printer_roles.h"

#include <algorithm>
#include <cstdint>

#include "base/numbers.h"

namespace bilvano {
namespace {

std::size_t index(PrinterRole role) { return static_cast<std::size_t>(role); }

// The printer-names block: offsets of the driver, device and port names from the block's
// start, a default flag, then the three names, each ending with a NUL.
constexpr std::size_t kNamesHeader = 8;
constexpr const char* kDriverName = "winspool";
constexpr const char* kPortName = "";

// Low byte first, as appendOffset writes it: the bytes 17 and 0 give 17. The casts to unsigned
// char keep bytes from 0x80 up from turning negative. The caller makes sure that at + 1 lies
// inside the block.
std::uint16_t readOffset(const std::string& block, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(block[at]) |
                                    static_cast<unsigned char>(block[at + 1]) << 8);
}

void appendOffset(std::string& block, std::size_t offset) {
  block.push_back(static_cast<char>(offset & 0xFF));
  block.push_back(static_cast<char>(offset >> 8 & 0xFF));
}

} // namespace

const std::array<PrinterRoleEntry, kPrinterRoles>& printerRoleEntries() {
  static const std::array<PrinterRoleEntry, kPrinterRoles> entries{{
      {PrinterRole::Standard, "&Standarddrucker"},
      {PrinterRole::Label, "Auf&kleberdrucker"},
      {PrinterRole::Envelope, "&Umschlagdrucker"},
      {PrinterRole::Form, "&Formulardrucker"},
  }};
  return entries;
}

int clampCopies(long long copies) { return static_cast<int>(std::clamp<long long>(copies, kFewestCopies, kMostCopies)); }

int copiesFromText(std::string_view text) {
  const double value = numericValue(std::string(text));
  // The comparison is negated so that a NaN also ends here; value < kFewestCopies would be false
  // for it.
  if (!(value >= kFewestCopies)) return kFewestCopies; // not a number, 0, negative
  // The upper limit is tested before the cast, because converting a double too large for long long
  // is undefined. 2.9 gives 2, 250 gives 99.
  return clampCopies(value >= kMostCopies ? kMostCopies : static_cast<long long>(value));
}

int roleCopies(const Settings& settings, PrinterRole role) {
  return clampCopies(settings.bytes[settingsbyte::FirstRoleCopyCount + index(role)]);
}

void setRoleCopies(Settings& settings, PrinterRole role, int copies) {
  settings.bytes[settingsbyte::FirstRoleCopyCount + index(role)] = static_cast<std::uint8_t>(clampCopies(copies));
}

int jobCopies(const Settings& settings) { return clampCopies(settings.bytes[settingsbyte::CopyCount]); }

void setJobCopies(Settings& settings, int copies) {
  settings.bytes[settingsbyte::CopyCount] = static_cast<std::uint8_t>(clampCopies(copies));
}

std::optional<std::string> rolePrinterName(const Settings& settings, PrinterRole role) {
  const auto& block = settings.printers[index(role)].names;
  if (!block || block->size() < kNamesHeader) return std::nullopt;
  const std::size_t device = readOffset(*block, 2);
  // An offset that points into the header or past the end marks a damaged block. A name without
  // its closing NUL runs to the end of the block.
  if (device < kNamesHeader || device >= block->size()) return std::nullopt;
  const std::size_t end = block->find('\0', device);
  std::string name = block->substr(device, end == std::string::npos ? std::string::npos : end - device);
  if (name.empty()) return std::nullopt;
  return name;
}

void setRolePrinterName(Settings& settings, PrinterRole role, std::string_view printerName) {
  PrinterSetup& setup = settings.printers[index(role)];
  setup.device.reset();
  if (printerName.empty()) {
    setup.names.reset();
    return;
  }
  const std::string driver = kDriverName;
  const std::string device(printerName);
  const std::string port = kPortName;
  std::string block;
  // For the device name "Laser" the offsets are 8, 8 + 8 + 1 = 17 and 17 + 5 + 1 = 23, followed by
  // a default flag of 0; the whole block is 24 bytes long.
  appendOffset(block, kNamesHeader);
  appendOffset(block, kNamesHeader + driver.size() + 1);
  appendOffset(block, kNamesHeader + driver.size() + 1 + device.size() + 1);
  appendOffset(block, 0);
  block += driver + '\0' + device + '\0' + port + '\0';
  setup.names = block;
}

} // namespace bilvano
