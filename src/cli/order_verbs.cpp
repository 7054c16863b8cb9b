// The verbs of the order files: add order (the order form's new order and its line-item
// entry), copy order, delete order and totals (the amount functions of one order).
#include <algorithm>
#include <cmath>
#include <ostream>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "base/numbers.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "cli/common_options.h"
#include "cli/json_line.h"
#include "cli/order_session.h"
#include "config/configuration_file.h"
#include "orders/line_item_entry.h"
#include "orders/order_amounts.h"
#include "orders/order_form.h"

namespace bilvano::cli {
namespace {

// A record number as typed: a whole number from `lowest` on.
std::optional<std::int64_t> recordNumber(const std::string& text, double lowest = 0) {
  const auto value = wholeNumber(text);
  // Both ends are checked before the cast: 2147483646 is the highest number taken, so every result
  // also fits the 32-bit fields it is cast to later (customer, employee, schedule kind). A
  // fraction such as 3.5 is refused because it differs from its floor.
  if (!value || *value < lowest || *value >= 2147483647.0 || std::floor(*value) != *value) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

// One --item: ARTICLE:QUANTITY[:DISCOUNT[:PRICE[:TEXT]]].
struct Item {
  // The kind decides which file itemsExist looks in and how enterItem hands the article to the
  // entry.
  enum class Kind { Article, Direct, NewDirect } kind = Kind::Article;
  // Stays -1 for NewDirect, which has no record yet.
  std::int64_t record = -1; // the article, or the direct article
  std::string quantity;
  std::string discount; // empty: the customer's standard discount
  std::string price;    // empty: priced from the article
  std::vector<std::string> lines; // Windows-1252, a new direct article's description lines
};

// What the command line asks of an order verb.
struct Request {
  OrderFamily family = OrderFamily::Orders;
  // Empty when --customer was not given; -1 when it was given as "no customer". The two are told
  // apart by the verbs.
  std::optional<std::int64_t> customer;
  std::optional<std::int64_t> record; // copy, delete, totals
  // Kept in the order typed, which is also the order typeInputs enters them in.
  std::vector<std::pair<std::string, std::string>> inputs; // field, UTF-8 text
  std::vector<Item> items;
  bool cancel = false; // delete order: "Stornieren" rather than "Löschen"
};

// Empty parts are kept, so a field can be skipped: "3:2::5" gives "3", "2", "" and "5". An empty
// text gives one empty part, so the result always has a first element.
std::vector<std::string> splitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// The rest of a German message about a typed amount, or null when it reads as one. The value
// itself is dropped, since the entry reads the text again. Text that has no Windows-1252 form is
// judged as "?".
const char* amountProblem(const std::string& typed) {
  double value = 0;
  switch (readTypedAmount(cp1252FromUtf8(typed).value_or("?"), value)) {
  case TypedAmount::Ok: return nullptr;
  case TypedAmount::NotANumber: return "ist keine Zahl";
  case TypedAmount::TooLarge: return "ist zu groß für einen Betrag";
  }
  return nullptr;
}

// Reads one --item; false after a message.
bool readItem(const Context& context, const std::string& text, Item& item) {
  const std::vector<std::string> parts = splitAt(text, ':');
  const auto usage = [&] {
    context.badInput("--item erwartet ARTIKEL:MENGE[:RABATT[:PREIS[:TEXT]]] mit ARTIKEL als Satznummer, "
                     "Dn oder D, z. B. --item 3:2, nicht \"" + text + "\".");
    return false;
  };
  // A colon inside TEXT counts as a separator too: "D:1::5:Rohr: 2 m" splits into six parts and is
  // refused.
  if (parts.size() < 2 || parts.size() > 5) return usage();
  const std::string& article = parts[0];
  // The bare "D" has to be tested before the prefix, or it would be taken as a direct article with
  // an empty number. "D4" is direct article 4, and "4" is article 4.
  if (article == "D") {
    item.kind = Item::Kind::NewDirect;
  } else if (!article.empty() && article[0] == 'D') {
    item.kind = Item::Kind::Direct;
    const auto record = recordNumber(article.substr(1));
    if (!record) return usage();
    item.record = *record;
  } else {
    const auto record = recordNumber(article);
    if (!record) return usage();
    item.record = *record;
  }
  item.quantity = parts[1];
  if (parts.size() > 2) item.discount = parts[2];
  if (parts.size() > 3) item.price = parts[3];
  // The amounts are judged while the command line is read, before a session exists, so a typing
  // error is reported without taking the lock.
  const std::pair<const char*, const std::string*> amounts[] = {
      {"Die Menge", &item.quantity}, {"Der Rabatt", &item.discount}, {"Der Preis", &item.price}};
  for (const auto& [what, typed] : amounts) {
    if (const char* problem = amountProblem(*typed)) {
      context.badInput(std::string(what) + " \"" + *typed + "\" " + problem + " (--item " + text + ").");
      return false;
    }
  }
  if (parts.size() > 4) {
    // The number of parts decides, not their content: "3:2:::" has an empty fifth part and is
    // refused as well.
    if (item.kind != Item::Kind::NewDirect) {
      context.badInput("Einen TEXT hat nur ein neuer Direktartikel (D), nicht \"" + text + "\".");
      return false;
    }
    const auto lines = cp1252FromUtf8(parts[4]);
    if (!lines) {
      context.badInput("Der Text von --item " + text + " enthält Zeichen, die nicht gespeichert werden können.");
      return false;
    }
    // The lines of the text are separated by "|": "Rohr|2 m" gives two description lines. Four is
    // the limit because enterItem fills exactly four.
    item.lines = splitAt(*lines, '|');
    if (item.lines.size() > 4) {
      context.badInput("Ein Direktartikel hat höchstens 4 Zeilen Text (--item " + text + ").");
      return false;
    }
  }
  return true;
}

// Reads the arguments after the verb's own words; false after a message.
bool readRequest(const Context& context, std::size_t first, Request& request) {
  const auto& arguments = context.arguments;
  for (std::size_t i = first; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An option that stands last without its value matches none of the branches that need one and
    // ends as an unknown argument.
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--family" && hasValue) {
      const auto family = familyOption(context, arguments[++i]);
      if (!family) return false;
      request.family = *family;
    } else if (argument == "--customer" && hasValue) {
      const auto customer = recordNumber(arguments[++i], -1);
      if (!customer) {
        context.badInput("--customer erwartet eine Satznummer (-1 für keinen).");
        return false;
      }
      request.customer = *customer;
    } else if (argument == "--cancel") {
      request.cancel = true;
    } else if (argument == "--item" && hasValue) {
      Item item;
      if (!readItem(context, arguments[++i], item)) return false;
      // Items add up in the order given, and the same article may come more than once. A repeated
      // --family or --customer replaces the earlier one instead.
      request.items.push_back(std::move(item));
    } else if (argument.rfind("--", 0) != 0 && argument.find('=') != std::string::npos) {
      const auto equals = argument.find('=');
      request.inputs.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
    } else {
      context.badInput("Unbekannte Angabe \"" + argument + "\".");
      return false;
    }
  }
  return true;
}

// The record number after the verb ("copy order N"); false after a message.
bool readRecordAndRequest(const Context& context, std::size_t at, const char* verb, Request& request) {
  const auto& arguments = context.arguments;
  // `at` is the index of the number: 1 after "copy order", 0 after "totals". The options are read
  // from the argument behind it.
  request.record = arguments.size() > at ? recordNumber(arguments[at]) : std::nullopt;
  if (!request.record) {
    context.badInput(std::string(verb) + " erwartet die Satznummer eines Auftrags, z. B. " + verb + " 3.");
    return false;
  }
  return readRequest(context, at + 1, request);
}

// True when record n of `id` exists and is not deleted.
bool existing(RecordStore& store, RecordFileId id, std::int64_t n) {
  const RecordFile& file = store.open(id);
  // The range is checked before the read, and -1 counts as not there. A caller for which -1 means
  // "none" has to test that first, as addOrder does.
  if (n < 0 || n >= file.count()) return false;
  Record record(*recordFileInfo(id).layout);
  file.read(n, record.bytes());
  return !record.isDeleted();
}

// Every article an item names must be there; message 3 otherwise.
bool itemsExist(Context& context, RecordStore& store, const Settings& settings, const std::vector<Item>& items) {
  for (const Item& item : items) {
    // A new direct article has record -1 and would fail the check below.
    if (item.kind == Item::Kind::NewDirect) continue;
    const RecordFileId file = item.kind == Item::Kind::Direct ? RecordFileId::DirectArticles : RecordFileId::Articles;
    if (existing(store, file, item.record)) continue;
    MessageValues values;
    values.directArticleNumber = settings.directArticle;
    showMessage(context.desktop, 3, ButtonSet::Abort, values);
    return false;
  }
  return true;
}

// Types the inputs into the form, as a user would; false after a message.
bool typeInputs(const Context& context, OrderForm& form, const Request& request) {
  for (const auto& [field, value] : request.inputs) {
    const auto text = cp1252FromUtf8(value);
    if (!text) {
      context.badInput("Der Wert für " + field + " enthält Zeichen, die nicht gespeichert werden können.");
      return false;
    }
    // These two are set as numbers through their own methods and do not go through findOrderInput,
    // so they need their range check here.
    if (field == "MITARBEITER" || field == "TURNUS") {
      const auto number = recordNumber(value, -1);
      if (!number || (field == "TURNUS" && (*number < -1 || *number > 10))) {
        context.badInput(field == "TURNUS" ? std::string("TURNUS erwartet eine Zahl von -1 (keiner) bis 10 (einmal pro Monat).")
                                           : field + " erwartet eine ganze Zahl (-1 für keinen).");
        return false;
      }
      if (field == "MITARBEITER") form.setEmployee(static_cast<std::int32_t>(*number));
      else form.setScheduleKind(static_cast<std::int32_t>(*number));
      continue;
    }
    const OrderInput* input = findOrderInput(field);
    if (!input) {
      std::string offered;
      // The list of fields in the message is built from the form's own table, so a field added
      // there is offered here too.
      for (const OrderInput& known : orderInputs()) offered += std::string(" ") + known.field;
      context.badInput("Das Auftragsformular hat kein Feld " + field + "; es kennt:" + offered +
                       " MITARBEITER TURNUS.");
      return false;
    }
    // The length is that of the Windows-1252 text, where a character is one byte: "Tür" counts 3,
    // although it is 4 bytes in UTF-8.
    if (text->size() > static_cast<std::size_t>(input->characters)) {
      context.badInput(field + " fasst höchstens " + std::to_string(input->characters) + " Zeichen.");
      return false;
    }
    if (!form.setInput(field, *text)) return false; // the form said why
  }
  return true;
}

// One " Ü&bernehmen " of the entry per item.
bool enterItem(LineItemEntry& entry, const Settings& settings, const Item& item) {
  switch (item.kind) {
  case Item::Kind::Article: entry.takeArticle(item.record); break;
  // Direct articles share the number range of takeArticle as negative values from -10 down: record
  // 0 becomes -10 and record 4 becomes -14. This keeps them apart from article records and from
  // -1.
  case Item::Kind::Direct: entry.takeArticle(-(item.record + 10)); break;
  case Item::Kind::NewDirect:
    entry.setArticleNumber(settings.directArticle);
    // All four lines are set, the unused ones to empty, so that text left from an item before this
    // one is overwritten.
    for (std::size_t i = 0; i < 4; ++i) entry.setDescription(static_cast<int>(i), i < item.lines.size() ? item.lines[i] : "");
    break;
  }
  // The conversion is not tested again here; readItem has already put quantity, discount and price
  // through amountProblem. An Item built in another way would have to be checked first.
  const std::string quantity = *cp1252FromUtf8(item.quantity);
  if (!entry.setQuantity(quantity)) return false;
  if (!item.discount.empty() && !entry.setDiscount(*cp1252FromUtf8(item.discount))) return false;
  // Without a typed price an existing article keeps the one the entry gave it. A new direct
  // article has no article to be priced from, so its price is set even when the text is empty.
  if (!item.price.empty() || item.kind == Item::Kind::NewDirect) {
    if (!entry.setPriceText(*cp1252FromUtf8(item.price))) return false;
  }
  return entry.take();
}

// The order of `request.record`, shown in the edit action; false (exit 2) when it is
// deleted or not there.
bool showOrder(Context& context, OrderForm& form, const Request& request) {
  form.start();
  if (form.isValid()) return true;
  context.badInput("Den Auftrag " + std::to_string(*request.record) + " gibt es nicht (mehr).");
  return false;
}

// Everything that can be checked without the form comes first: the command line before the lock,
// then customer and articles. Only then is the form started. Each early return skips finish(), so
// the configuration is not written on those paths.
int addOrder(Context& context) {
  Request request;
  if (!readRequest(context, 1, request)) return kExitBadInput;
  if (request.cancel) return context.badInput("--cancel gehört zu delete order.");
  if (!request.customer) return context.badInput("add order erwartet --customer N.");

  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  Settings& settings = session.application.settings();
  // Comes before the form and the entry are built, so that both work on the chosen family and, for
  // purchases, with net prices.
  session.useFamily(request.family);
  // -1 is a valid answer here, an order without a customer, and is not looked up.
  if (*request.customer >= 0 && !existing(session.store, RecordFileId::Customers, *request.customer))
    return context.badInput("Den Kunden " + std::to_string(*request.customer) + " gibt es nicht.");
  if (!itemsExist(context, session.store, settings, request.items)) return kExitBadInput;

  OrderForm form(session.services(context, std::nullopt, DeleteChoice::Abort), OrderAction::Entry,
                 static_cast<std::int32_t>(*request.customer));
  form.start();
  if (!typeInputs(context, form, request)) return kExitBadInput;
  if (!form.prepareLineItemEntry()) return kExitFailure; // message 37 or 2
  // Read after prepareLineItemEntry(), since the line items are attached to this record and its
  // number is what the verb prints.
  const std::int64_t n = form.current();
  LineItemEntry entry = LineItemEntry::forOrder(session.entryServices(context), n);
  // A refused item ends the run at once. The items before it have already been taken, and leave()
  // and finish() are not reached.
  for (const Item& item : request.items)
    if (!enterItem(entry, settings, item)) return kExitFailure;
  entry.leave();
  session.finish();
  context.out << n << '\n';
  return kExitOk;
}

// The customer for the copy is passed through the chooseCustomer service, which answers with the
// number from --customer, or with nothing when it was not given.
int copyOrder(Context& context) {
  Request request;
  if (!readRecordAndRequest(context, 1, "copy order", request)) return kExitBadInput;
  if (request.cancel || !request.items.empty() || !request.inputs.empty())
    return context.badInput("copy order kennt nur --family und --customer.");
  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  session.useFamily(request.family);
  // Unlike in add order, -1 is looked up too and so refused as a customer that does not exist.
  if (request.customer && !existing(session.store, RecordFileId::Customers, *request.customer))
    return context.badInput("Den Kunden " + std::to_string(*request.customer) + " gibt es nicht.");
  context.desktop.answerYes(true); // message 34: the copy was asked for
  OrderForm form(session.services(context, request.customer, DeleteChoice::Abort), OrderAction::Edit, -1,
                 *request.record);
  if (!showOrder(context, form, request)) return kExitBadInput;
  // The record count is the sign of success: if it is 12 before and still 12 after copy(), no
  // record was added and the verb fails.
  const std::int64_t before = form.count();
  form.copy();
  if (form.count() == before) return kExitFailure; // the copy could not be written
  session.finish();
  // After the copy the form's current record is printed as the result.
  context.out << form.current() << '\n';
  return kExitOk;
}

int deleteOrder(Context& context) {
  Request request;
  if (!readRecordAndRequest(context, 1, "delete order", request)) return kExitBadInput;
  if (request.customer || !request.items.empty() || !request.inputs.empty())
    return context.badInput("delete order kennt nur --family und --cancel.");
  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  session.useFamily(request.family);
  // The form's question is answered in advance: askDeleteOrCancel returns this choice when
  // remove() needs it.
  const DeleteChoice choice = request.cancel ? DeleteChoice::Cancel : DeleteChoice::Delete;
  OrderForm form(session.services(context, std::nullopt, choice), OrderAction::Edit, -1, *request.record);
  if (!showOrder(context, form, request)) return kExitBadInput;
  form.remove();
  session.finish();
  return kExitOk;
}

} // namespace

// Does not look at the first argument, unlike copyVerb and deleteVerb; addOrder starts reading
// behind it.
int addOrderVerb(Context& context) { return addOrder(context); }

int copyVerb(Context& context) {
  if (context.arguments.empty() || context.arguments[0] != "order")
    return context.badInput("copy erwartet order, z. B. copy order 3.");
  return copyOrder(context);
}

int deleteVerb(Context& context) {
  if (context.arguments.empty() || context.arguments[0] != "order")
    return context.badInput("delete erwartet order, z. B. delete order 3.");
  return deleteOrder(context);
}

// The record number follows the verb directly, hence index 0. The lock is taken as for the other
// verbs, but finish() is not called, so the configuration is not written at the end.
int totalsVerb(Context& context) {
  Request request;
  if (!readRecordAndRequest(context, 0, "totals", request)) return kExitBadInput;
  if (request.customer || request.cancel || !request.inputs.empty() || !request.items.empty())
    return context.badInput("totals kennt nur --family.");
  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  session.useFamily(request.family);
  OrderForm form(session.services(context, std::nullopt, DeleteChoice::Abort), OrderAction::Edit, -1,
                 *request.record);
  if (!showOrder(context, form, request)) return kExitBadInput;

  const Record& order = form.order().main;
  OrderLines reader(session.store, session.application.settings());
  const std::vector<PricedLine>& lines = reader.lines(order.number("POSITION"));
  // The rules depend on the order's customer and are used for every amount below, so lines,
  // articles and totals are worked out alike.
  const AmountRules rules = reader.rulesFor(order.integer("KUNDE"));
  std::vector<JsonLine> shownLines;
  std::vector<std::int64_t> articles;
  for (const PricedLine& line : lines) {
    JsonLine shown;
    shown.integer("position", line.position)
        .integer("article", line.article)
        .number("quantity", line.quantity)
        .number("price", line.price)
        .number("discount", line.discount)
        .number("amount", linePayable(line, rules));
    shownLines.push_back(shown);
    // Collects each article once, in the order of first appearance: lines with articles 3, 7, 3
    // give 3, 7. The sums below then cover both lines of article 3 in one entry.
    if (std::find(articles.begin(), articles.end(), line.article) == articles.end()) articles.push_back(line.article);
  }
  std::vector<JsonLine> perArticle;
  for (const std::int64_t article : articles) {
    JsonLine shown;
    shown.integer("article", article)
        .number("quantity", articleQuantity(lines, article))
        .number("amount", articleAmount(lines, article, rules));
    perArticle.push_back(shown);
  }
  JsonLine totals;
  // Payable, VAT and commission are computed from the lines now, while open and paid are the
  // amounts stored in the order. The invoice amount is the sum of those two: 80 open and 20 paid
  // give 100.
  totals.integer("record", form.current())
      .integer("customer", order.integer("KUNDE"))
      .number("payable", amountPayable(lines, rules))
      .number("vat", vatAmount(lines, rules))
      .number("commission", commissionBase(lines, rules))
      .number("open", order.number("OFFEN"))
      .number("paid", order.number("BEGLICHEN"))
      .number("invoice", order.number("OFFEN") + order.number("BEGLICHEN"))
      .objects("lines", shownLines)
      .objects("articles", perArticle);
  context.out << totals.str() << '\n';
  return kExitOk;
}

} // namespace bilvano::cli
