// The verbs of the article file: add article (as typed into a new article form and taken
// over, with its parts list and its stock record) and calculate (the price calculation of
// one article).
#include <cmath>
#include <optional>
#include <ostream>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "base/numbers.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "cli/json_line.h"
#include "cli/stock_fields.h"
#include "config/configuration_file.h"
#include "masterdata/article_form.h"
#include "masterdata/stock_form.h"
#include "store/position_chain.h"

namespace bilvano::cli {
namespace {

// An article record number as typed: a whole number from 0 on.
std::optional<std::int64_t> recordNumber(const std::string& text) {
  const auto value = wholeNumber(text);
  if (!value || *value < 0 || *value >= 2147483647.0 || std::floor(*value) != *value) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

struct Part {
  std::int64_t article;
  double quantity;
};

// What the command line asks of a new article.
struct NewArticle {
  std::vector<std::pair<std::string, std::string>> inputs; // field, UTF-8 text
  std::vector<Part> parts;
  std::vector<std::string> stockFields; // FIELD=VALUE of the stock form, "LAGER." removed
  bool yes = false;
};

// Reads the arguments after "add article"; false after a message for the first bad one.
bool readNewArticle(const Context& context, NewArticle& request) {
  const auto& arguments = context.arguments;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--yes") {
      request.yes = true;
    } else if (argument == "--part" && i + 1 < arguments.size()) {
      const std::string& part = arguments[++i];
      const auto colon = part.find(':');
      const auto record = colon == std::string::npos ? std::nullopt : recordNumber(part.substr(0, colon));
      const auto quantity = colon == std::string::npos ? std::nullopt : wholeNumber(withDecimalPoint(part.substr(colon + 1)));
      if (!record || !quantity) {
        context.badInput("--part erwartet SATZNUMMER:MENGE, z. B. --part 3:2, nicht \"" + part + "\".");
        return false;
      }
      request.parts.push_back({*record, *quantity});
    } else if (argument.rfind("LAGER.", 0) == 0) {
      request.stockFields.push_back(argument.substr(6));
    } else {
      const auto equals = argument.find('=');
      if (equals == std::string::npos) {
        context.badInput("Erwartet FELD=WERT, --part oder --yes, nicht \"" + argument + "\".");
        return false;
      }
      request.inputs.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
    }
  }
  return true;
}

// Types each input into the form, as a user would; false after a message.
bool typeInputs(const Context& context, ArticleForm& form, const NewArticle& request) {
  for (const auto& [field, value] : request.inputs) {
    const ArticleInput* input = findArticleInput(field);
    if (!input) {
      std::string offered;
      for (const ArticleInput& known : articleInputs()) offered += std::string(" ") + known.field;
      context.badInput("Das Artikelformular hat kein Feld " + field + "; es kennt:" + offered + ".");
      return false;
    }
    const auto text = cp1252FromUtf8(value);
    if (!text) {
      context.badInput("Der Wert für " + field + " enthält Zeichen, die nicht gespeichert werden können.");
      return false;
    }
    if (text->size() > static_cast<std::size_t>(input->characters)) {
      context.badInput(field + " fasst höchstens " + std::to_string(input->characters) + " Zeichen.");
      return false;
    }
    if (!form.setInput(field, *text)) return false; // the form said why
  }
  return true;
}

// Every part must be an article of the file that is not deleted (message 19 otherwise).
bool partsExist(Context& context, RecordStore& store, const std::vector<Part>& parts) {
  const RecordFile& articles = store.open(RecordFileId::Articles);
  Record article(layout::article);
  for (const Part& part : parts) {
    if (part.article < articles.count()) {
      articles.read(part.article, article.bytes());
      if (!article.isDeleted()) continue;
    }
    showMessage(context.desktop, 19, ButtonSet::Abort);
    return false;
  }
  return true;
}

// Appends the parts list items in order: the part's first sales price, no discount.
void appendParts(RecordStore& store, Settings& settings, ArticleForm& form, const std::vector<Part>& parts) {
  const RecordFile& articles = store.open(RecordFileId::Articles);
  RecordFile& partsLists = store.open(RecordFileId::PartsLists);
  const bool reuse = settings.bytes[settingsbyte::ReuseFreeLineItems] == 0;
  double head = form.article().number("STUECKLISTE");
  Record article(layout::article);
  for (const Part& part : parts) {
    articles.read(part.article, article.bytes());
    Record item = freePosition();
    item.setInteger("ARTIKEL", static_cast<std::int32_t>(part.article));
    item.setNumber("ANZAHL", part.quantity);
    item.setNumber("PREIS", numericValue(article.text("VK")));
    item.setNumber("RABATT", 0);
    appendToChain(partsLists, head, item, reuse, settings.lastPartsListItem);
  }
  form.article().setNumber("STUECKLISTE", head);
}

// The stock form of record n with the LAGER. fields typed in, unsaved; nullopt after a
// message for the first bad field.
std::optional<StockForm> typedStockForm(const Context& context, RecordStore& store, Settings& settings,
                                        std::int64_t n, const std::vector<std::string>& fields) {
  StockForm form({store, settings, context.desktop, *context.clock, context.directories.temporary, {}},
                 StockFormMode::Edit);
  form.start(n);
  if (!typeStockFields(form, fields, context)) return std::nullopt;
  return form;
}

} // namespace

int addArticleVerb(Context& context) {
  NewArticle request;
  if (!readNewArticle(context, request)) return kExitBadInput;
  context.desktop.answerYes(request.yes);

  Application application(context.directories, context.desktop, *context.clock);
  if (!application.lock().acquire()) return kExitLocked;
  application.start(); // the next numbers, as at the start of BILVANO
  RecordStore store(context.directories.program, context.desktop);
  ArticleForm form({store, application.settings(), context.desktop, *context.clock, context.directories.temporary, {}},
                   ArticleFormMode::Edit);
  form.start();
  if (!typeInputs(context, form, request)) return kExitBadInput;
  if (!partsExist(context, store, request.parts)) return kExitBadInput;
  const std::int64_t n = form.current();
  // The stock fields are tried on the stock form first, so a refused one leaves the files
  // as they were; they are typed for good once the article (and its stock record) exists.
  if (!request.stockFields.empty() && !typedStockForm(context, store, application.settings(), n, request.stockFields))
    return kExitBadInput;
  if (!form.save()) {
    context.err << "bilvano-cli: Der Artikel wurde nicht gespeichert.\n";
    return kExitFailure;
  }
  if (!request.parts.empty()) {
    appendParts(store, application.settings(), form, request.parts);
    if (!form.save()) return kExitFailure;
  }
  if (!request.stockFields.empty()) {
    auto stockForm = typedStockForm(context, store, application.settings(), n, request.stockFields);
    if (!stockForm || !stockForm->save()) return kExitFailure;
  }
  store.closeAll();
  // The raised next numbers are kept, as BILVANO keeps them at its end.
  application.configurationFile().write(application.settings());
  context.out << n << '\n';
  return kExitOk;
}

int calculateVerb(Context& context) {
  const auto& arguments = context.arguments;
  const auto record = arguments.empty() ? std::nullopt : recordNumber(arguments[0]);
  if (!record) return context.badInput("calculate erwartet die Satznummer eines Artikels, z. B. calculate 3.");
  std::vector<std::pair<int, std::string>> edits;
  bool storeIt = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--store") {
      storeIt = true;
      continue;
    }
    if (argument != "--set" || i + 1 >= arguments.size())
      return context.badInput("calculate kennt die Angabe \"" + argument + "\" nicht.");
    const std::string& assignment = arguments[++i];
    const auto equals = assignment.find('=');
    const std::string cell = assignment.substr(0, equals);
    if (equals == std::string::npos || cell.size() != 1 || cell[0] < '1' || cell[0] > '9')
      return context.badInput("--set erwartet ZELLE=TEXT mit einer Zelle von 1 bis 9, nicht \"" + assignment + "\".");
    const auto text = cp1252FromUtf8(assignment.substr(equals + 1));
    if (!text) return context.badInput("Der Text für Zelle " + cell + " enthält Zeichen, die nicht gespeichert werden können.");
    edits.emplace_back(cell[0] - '0', *text);
  }

  Application application(context.directories, context.desktop, *context.clock);
  if (!application.lock().acquire()) return kExitLocked;
  application.start();
  RecordStore store(context.directories.program, context.desktop);
  ArticleForm form({store, application.settings(), context.desktop, *context.clock, context.directories.temporary, {}},
                   ArticleFormMode::Edit);
  form.start(*record);
  if (form.isNew()) {
    showMessage(context.desktop, 19, ButtonSet::Abort);
    return kExitBadInput;
  }
  std::optional<PriceCalculation> grid = form.openCalculation();
  if (!grid) return kExitFailure; // message 35: no purchase price yet
  for (const auto& [cell, text] : edits) {
    if (grid->edit(cell, text) != PriceCalculation::EditResult::Refused) continue;
    if (trim(text).empty()) context.badInput("Zelle " + std::to_string(cell) + " braucht eine Zahl.");
    return kExitBadInput;
  }

  JsonLine cells;
  for (int i = 0; i < PriceCalculation::kCells; ++i) cells.text(std::to_string(i), utf8FromCp1252(grid->cell(i)));
  context.out << cells.str() << '\n';
  if (storeIt) {
    form.takeCalculation(*grid);
    if (!form.save()) return kExitFailure;
    store.closeAll();
    application.configurationFile().write(application.settings());
  }
  return kExitOk;
}

} // namespace bilvano::cli
