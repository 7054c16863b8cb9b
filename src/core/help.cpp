/*
 * Loads the help file and shows it in the viewer. Requests for a page all end in the two-argument
 * open, which reads the file, picks a page and hands over the whole book; a null keyword stands
 * for the contents, page 0. A read failure and a viewer that refuses end in the same notice.
 */
#include "core/help.h"

#include "base/cp1252.h"
#include "base/paths.h"
#include "core/help_file.h"

namespace bilvano {

Help::Help(std::string programDirectory, Desktop& desktop, HelpViewer& viewer)
    : programDirectory_(std::move(programDirectory)), desktop_(desktop), viewer_(&viewer) {}

void Help::contents() { open(nullptr); }

void Help::helpOnHelp() {
  const std::string keyword = kHelpOnHelpKeyword;
  open(&keyword);
}

void Help::topic(std::string_view keyword) {
  const std::string wanted(keyword);
  open(&wanted);
}

void Help::quit() { viewer_->quit(); }

bool Help::contentsOf(const std::filesystem::path& helpFile) { return open(helpFile, nullptr); }

void Help::open(const std::string* keyword) {
  open(nativePath(programFileName(programDirectory_, kHelpFileName)), keyword);
}

bool Help::open(const std::filesystem::path& helpFile, const std::string* keyword) {
  const auto file = readHelpFile(helpFile);
  if (!file) {
    cannotStart();
    return false;
  }
  HelpBook book = file->book();
  std::size_t page = 0;
  if (keyword) {
    if (const auto found = file->find(*keyword)) {
      page = *found;
    } else {
      // The note page goes at the end because links name pages by position: with 12 topics it
      // becomes page 12, and pages 0 to 11 keep their numbers.
      book.pages.push_back(file->contentsWithMissingKeyword(*keyword));
      page = book.pages.size() - 1;
    }
  }
  if (viewer_->show(std::move(book), page)) return true;
  cannotStart();
  return false;
}

void Help::cannotStart() {
  desktop_.showNotice(cp1252("Ich kann die Hilfe nicht starten!| Zu wenig Systemressourcen!!"),
                      MessageIcon::Stop, "&Weiter");
}

} // namespace bilvano
