#pragma once
// The application-wide settings: one instance for the whole run, loaded and saved with
// the configuration file. Texts are Windows-1252, exactly as in the file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace bilvano {

inline constexpr std::size_t kFormSlots = 76;
inline constexpr std::size_t kVatClasses = 10;
inline constexpr std::size_t kSettingsBytes = 21;
inline constexpr std::size_t kDunningLevels = 6;
inline constexpr std::size_t kFormCaptions = 24;
inline constexpr std::size_t kCompanyRecordLength = 458;
inline constexpr std::size_t kPrinterRoles = 4;

// Forms-table slots with a meaning of their own.
namespace slot {
inline constexpr std::size_t Currency = 0;
inline constexpr std::size_t DefaultUnit = 1;
inline constexpr std::size_t StockListForm = 21;     // "\La_Lis.FOR"
inline constexpr std::size_t OrderListForm = 22;     // "\Auf_Lis.FOR"
inline constexpr std::size_t Today = 43;
inline constexpr std::size_t InventoryListForm = 48; // "\Inv_Lis.FOR"
inline constexpr std::size_t CommissionListForm = 70;    // "\ProLis.FOR"
inline constexpr std::size_t EmployeeOrderListForm = 71; // "\AUFMIT.FOR"
} // namespace slot

// Input-form captions with a meaning of their own.
namespace caption {
inline constexpr std::size_t CompanyLogo = 8;
// The customer form's three identifier buttons ("&Kunde", "Händ&ler", "Liefera&nt") and
// the labels of the supplementary form's extra fields.
inline constexpr std::size_t CustomerIdentifier = 9;
inline constexpr std::size_t DealerIdentifier = 10;
inline constexpr std::size_t SupplierIdentifier = 11;
inline constexpr std::size_t ExtraNumberLabel = 12;
inline constexpr std::size_t Extra1Label = 13;
inline constexpr std::size_t Extra2Label = 14;
// The article form's eight unit buttons ("m", "m^2", "m^3", "Stü&ck", "St&unde", "&Liter",
// "k&g", "&Menge"): captions 16 ... 23.
inline constexpr std::size_t FirstUnit = 16;
inline constexpr std::size_t UnitCount = 8;
} // namespace caption

// Settings bytes ("ZAV_Fakt|") with a meaning of their own.
namespace settingsbyte {
inline constexpr std::size_t ManualNumbering = 0;
inline constexpr std::size_t ReuseFreeLineItems = 2;
inline constexpr std::size_t VatPriceMode = 3;
inline constexpr std::size_t CopyCount = 4;
inline constexpr std::size_t TopMargin = 5;
inline constexpr std::size_t LeftMargin = 6;
inline constexpr std::size_t StockMode = 7;
inline constexpr std::size_t ListDisplayMode = 8;
inline constexpr std::size_t ChartKind = 9;
inline constexpr std::size_t FirstRoleCopyCount = 10; // bytes 10..13: printer roles 0..3
} // namespace settingsbyte

// Start-up switches ("Allgemein_V2").
namespace startup {
inline constexpr std::int32_t OrderAtStart = 1;     // "bei Systemstart bestellen"
inline constexpr std::int32_t DunAtStart = 2;       // "bei Systemstart mahnen"
inline constexpr std::int32_t CompareOldCustomers = 4; // "Altkundenvergleich"
} // namespace startup

// The set-up of one printer role as the printing system stores it: two opaque blocks
// that the configuration carries as raw bytes.
struct PrinterSetup {
  std::optional<std::string> names;
  std::optional<std::string> device;
  friend bool operator==(const PrinterSetup&, const PrinterSetup&) = default;
};

struct Settings {
  std::array<std::string, kFormSlots> forms;               // "ZAV_Fakt$"
  std::int32_t decimals = 2;                               // "Komma"
  std::array<std::string, kVatClasses> vatRates;           // "MwSt"
  std::array<std::uint8_t, kSettingsBytes> bytes{};        // "ZAV_Fakt|"
  std::string directArticle = "0";                         // "Direkt"
  std::string directVatClass = "0";
  std::string directUnit = "St\xFC" "ck"; // "Stück": never reset, so its default lives here

  // "LAST" and "LAST2": where the free-slot searches start.
  std::int32_t lastCustomer = 0;
  std::int32_t lastArticle = 0;
  std::int32_t lastOrder = 0;
  double lastLineItem = 0;
  double lastPartsListItem = 0;
  std::int32_t lastSupplement = 0;
  std::int32_t lastOrderScan = 0;

  std::array<std::int32_t, kDunningLevels> dunningDays{};  // "MAHNWESEN"
  std::array<double, kDunningLevels> dunningFees{};        // "MAHNGE"

  bool countryField = false;                               // "FormulEin"
  std::array<std::string, kFormCaptions> captions;

  // "Allgemein_V2"
  double nextCustomer = 0;
  double nextArticle = 0;
  double nextStock = 0;
  double nextOrder = 0;
  double nextSubscription = 0;
  double nextPurchase = 0;
  std::int32_t startupSwitches = 0;

  // "SICHERN"
  std::string backupDirectory;
  bool autoBackup = false;
  std::array<double, 3> backupIntervals{}; // customers, articles, orders
  std::array<double, 3> backupCounts{};    // record counts at the last backup

  std::string company = std::string(kCompanyRecordLength, '\0'); // "Firma", raw record

  std::array<PrinterSetup, kPrinterRoles> printers;        // "DruckerNam"/"DruckerDev"

  friend bool operator==(const Settings&, const Settings&) = default;
};

} // namespace bilvano
