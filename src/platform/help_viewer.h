#pragma once
// The help viewer: a window beside the program that shows the pages of the help file and
// follows the links between them. The logic hands it the whole book, already laid out
// as pages; the viewer only shows them.
#include <cstddef>
#include <string>
#include <vector>

namespace bilvano {

struct HelpPage {
  std::string title; // Windows-1252
  std::string html;  // Windows-1252 HTML; a link to page n reads href="hilfe:n"
};

// The pages of a help file; page 0 is its contents.
struct HelpBook {
  std::vector<HelpPage> pages;
};

// The scheme of the links between pages.
inline constexpr const char* kHelpLinkScheme = "hilfe";

class HelpViewer {
public:
  virtual ~HelpViewer() = default;
  // Shows `book` at page `page`, in front of the program's windows and usable while a
  // dialog is open. False when the viewer cannot open its window.
  virtual bool show(HelpBook book, std::size_t page) = 0;
  // The program no longer needs the viewer: its window closes.
  virtual void quit() = 0;
};

// The viewer of a program without windows (bilvano-cli): it cannot show anything.
class NoHelpViewer : public HelpViewer {
public:
  bool show(HelpBook, std::size_t) override { return false; }
  void quit() override {}
};

} // namespace bilvano
