#pragma once
// The article commands of the main menu: "&Bearbeiten..." (the article form, also F2 and
// the toolbar) and "&Liste..." (the article list; an article picked there opens in the
// form).
#include <cstdint>
#include <string>

#include "masterdata/article_form.h"

class QWidget;

namespace bilvano {

class Application;
struct RecordPrintChoice;
class CommandTable;
class Pictures;

// Shows the article form of `mode` titled `title` (Windows-1252) over the application's
// files, on `startRecord` in the edit and show modes (a new record when negative).
// `print` (print mode only): what its "&Drucken" prints, from "&Drucken..." of the menu.
void openArticleForm(Application& application, const Pictures& pictures, QWidget* parent, ArticleFormMode mode,
                     const std::string& title, std::int64_t startRecord = -1, const RecordPrintChoice* print = nullptr);

void addArticleCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent);

} // namespace bilvano
