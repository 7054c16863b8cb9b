#pragma once
// The menu bars of the program as data. A menu bar is one flat list of texts: a pull-down
// title, its entries, then an empty text that ends the pull-down; then the next title, and
// so on. "-" is a separator line, "&" marks the following character as the access key,
// and a text after a tab is the shortcut label shown right-aligned. The command number of
// an entry is its position in the list counted from 0, titles, separators and end markers
// included; windows report a menu choice by that number.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bilvano {

// The texts of one menu bar, Windows-1252.
using MenuDefinition = std::vector<std::string>;

enum class MenuItemKind { Title, Entry, Separator, End };

struct MenuEntry {
  int number = 0;
  MenuItemKind kind = MenuItemKind::Entry; // Entry or Separator
  std::string text;                        // before the tab, with its "&"
  std::string label;                       // after the tab; empty when there is none
};

struct PullDown {
  int number = 0;    // the title's number
  std::string title; // with its "&"
  std::vector<MenuEntry> entries;
  int endNumber = -1; // the end marker's number; -1 when the list ends without one
};

// What the text at `number` is: the first text and every text after an end marker is a
// title, "" ends a pull-down, "-" is a separator. Throws std::out_of_range past the end.
MenuItemKind menuItemKind(const MenuDefinition& definition, std::size_t number);

// The pull-downs of a definition with their entries, in order.
std::vector<PullDown> pullDowns(const MenuDefinition& definition);

// A text split at its tab: the entry text and its shortcut label.
struct SplitEntryText {
  std::string text;
  std::string label;
};
SplitEntryText splitEntryText(std::string_view text);

// The text without its access-key marker ("&&" stays one "&"), without the label.
std::string plainMenuText(std::string_view text);

// The main menu bar of the main window, with its shortcut labels.
const MenuDefinition& mainMenuDefinition();

// The menu bars that other windows take from the same kind of definition; each window
// handles the numbers itself.
const MenuDefinition& articleStockFormMenuDefinition();   // article and stock forms
const MenuDefinition& lineItemMenuDefinition();           // line-item entry
const MenuDefinition& orderFormMenuDefinition();          // order form
const MenuDefinition& customerFormMenuDefinition();       // customer form
const MenuDefinition& formEditorMenuDefinition();         // form editor
const MenuDefinition& listWindowMenuDefinition();         // list windows
const MenuDefinition& statisticsPeriodMenuDefinition();   // statistics of one period kind
const MenuDefinition& statisticsComparisonMenuDefinition(); // statistics, comparison

// The command numbers of the main menu that the program names.
namespace command {
inline constexpr int NewDataSet = 1;
inline constexpr int Backup = 3;
inline constexpr int BackupSettings = 4;
inline constexpr int Import = 6;
inline constexpr int Export = 7;
inline constexpr int PrinterSetup = 9;
inline constexpr int Exit = 11;
inline constexpr int CustomerForm = 14;
inline constexpr int CustomerList = 16;
inline constexpr int CustomerPrint = 18;
inline constexpr int CustomerSort = 20;
inline constexpr int SubscriptionEnter = 22;
inline constexpr int SubscriptionEdit = 24;
inline constexpr int SubscriptionList = 25;
inline constexpr int SubscriptionSort = 27;
inline constexpr int SubscriptionsToOrders = 29;
inline constexpr int SubscriptionPurchaseList = 31;
inline constexpr int ArticleForm = 34;
inline constexpr int ArticleList = 36;
inline constexpr int ArticlePrint = 38;
inline constexpr int ArticleSort = 40;
inline constexpr int StockForm = 43;
inline constexpr int StockList = 45;
inline constexpr int MinimumStockList = 47;
inline constexpr int InventoryList = 49;
inline constexpr int StockPrint = 51;
inline constexpr int PurchaseEnter = 53;
inline constexpr int PurchaseEdit = 54;
inline constexpr int PurchasePrint = 56;
inline constexpr int PurchaseReminder = 57;
inline constexpr int PurchaseList = 59;
inline constexpr int PurchaseBook = 61;
inline constexpr int PurchaseSort = 63;
inline constexpr int AutomaticOrdering = 65;
inline constexpr int OrderEnter = 68;
inline constexpr int OrderEdit = 70;
inline constexpr int OrderList = 72;
inline constexpr int OrderClose = 74;
inline constexpr int OrderReopen = 75;
inline constexpr int InvoiceJournal = 77;
inline constexpr int OpenItems = 79;
inline constexpr int ClosedOrders = 80;
inline constexpr int OrderPrint = 82;
inline constexpr int OrderSort = 84;
inline constexpr int OrderMaintenance = 86;
inline constexpr int PrintInvoice = 89;
inline constexpr int PrintDeliveryNote = 90;
inline constexpr int PrintConfirmation = 91;
inline constexpr int PrintReceipt = 92;
inline constexpr int PrintQuotation = 93;
inline constexpr int PrintOwnForm = 94;
inline constexpr int CollectiveInvoice = 96;
inline constexpr int FirstDunningLetter = 98; // 98 ... 103: levels 1 ... 5 and the lawyer's letter
inline constexpr int LawyersLetter = 103;
inline constexpr int DunningRun = 105;
inline constexpr int FormEditor = 108;
inline constexpr int SerialLetters = 110;
inline constexpr int PaymentForm = 112;
inline constexpr int CashOnDeliveryA4 = 114;
inline constexpr int CashOnDeliveryA5 = 115;
inline constexpr int GoodsConsignmentA4 = 117;
inline constexpr int GoodsConsignmentA5 = 118;
inline constexpr int ParcelLabel = 120;
inline constexpr int ParcelCard = 121;
inline constexpr int LetterA4 = 123;
inline constexpr int LetterA5 = 124;
inline constexpr int CompanySettings = 127;
inline constexpr int DirectInvoicingSettings = 129;
inline constexpr int Employees = 131;
inline constexpr int CurrencySettings = 133;
inline constexpr int VatSettings = 135;
inline constexpr int StockKeepingSettings = 137;
inline constexpr int DunningSettings = 139;
inline constexpr int FormsTable = 141;
inline constexpr int RemarksSettings = 143;
inline constexpr int GeneralSettings = 145;
inline constexpr int InputFormsSettings = 147;
inline constexpr int SaveSettings = 149;
inline constexpr int HelpContents = 152;
inline constexpr int HelpOnHelp = 153;
inline constexpr int TurnoverStatistics = 155;
inline constexpr int DataVolumes = 157;
} // namespace command

// The command numbers of the list windows' menu bar.
namespace listwindow {
inline constexpr int FixedLength = 1;
inline constexpr int Compressed = 3;
inline constexpr int TrueLength = 5;
inline constexpr int Print = 8;
inline constexpr int Help = 11;
} // namespace listwindow

// The command numbers of the customer form's menu bar.
namespace customerform {
inline constexpr int Search = 1;
inline constexpr int Next = 3;
inline constexpr int Previous = 4;
inline constexpr int First = 6;
inline constexpr int Last = 7;
inline constexpr int Take = 10;
inline constexpr int Cancel = 12;
inline constexpr int Copy = 14;
inline constexpr int Clear = 16;
inline constexpr int Delete = 19;
inline constexpr int ParcelLabel = 22;
inline constexpr int ParcelCard = 23;
inline constexpr int LetterA4 = 25;
inline constexpr int LetterA5 = 26;
inline constexpr int OwnForm = 28;
inline constexpr int CollectiveInvoice = 30;
inline constexpr int Help = 33;
inline constexpr int HelpOnHelp = 35;
} // namespace customerform

// The command numbers of the article form's menu bar (the article and stock forms' bar).
namespace articleform {
inline constexpr int Search = 1;
inline constexpr int Next = 3;
inline constexpr int Previous = 4;
inline constexpr int First = 6;
inline constexpr int Last = 7;
inline constexpr int Take = 10;
inline constexpr int Cancel = 12;
inline constexpr int Copy = 14;
inline constexpr int Clear = 16;
inline constexpr int Delete = 19;
inline constexpr int Help = 22;
inline constexpr int HelpOnHelp = 24;
} // namespace articleform

// The command numbers of the order form's menu bar.
namespace orderform {
inline constexpr int Search = 1;
inline constexpr int Next = 3;
inline constexpr int Previous = 4;
inline constexpr int First = 6;
inline constexpr int Last = 7;
inline constexpr int Take = 10;
inline constexpr int Cancel = 12;
inline constexpr int Copy = 14;
inline constexpr int Clear = 16;
inline constexpr int Invoicing = 18;    // the title "Fakturieru&ng"
inline constexpr int Invoice = 19;      // in purchase orders "&Bestellung"
inline constexpr int DeliveryNote = 20; // in purchase orders "Bestell&mahnung"
inline constexpr int LawyersLetter = 31;
inline constexpr int Tools = 33;        // the title "&Werkzeuge"
inline constexpr int Close = 34;        // "&Abschließen...": the booking dialog
inline constexpr int Reopen = 35;       // "Abschluß auf&heben...": the booking dialog's undo
inline constexpr int StatusEditor = 37;
inline constexpr int Help = 40;
inline constexpr int HelpOnHelp = 42;
} // namespace orderform

// The command numbers of the line-item entry's menu bar.
namespace lineitems {
inline constexpr int ArticleSearch = 1;
inline constexpr int Next = 3;
inline constexpr int Previous = 4;
inline constexpr int First = 6;
inline constexpr int Last = 7;
inline constexpr int Take = 10;
inline constexpr int Back = 12; // "&Abbruch": leaves the entry as "&Zurück" does
inline constexpr int Copy = 14;
inline constexpr int Clear = 16;
inline constexpr int Delete = 18;
inline constexpr int Help = 21;
inline constexpr int HelpOnHelp = 23;
} // namespace lineitems

} // namespace bilvano
