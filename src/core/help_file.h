#pragma once
// The help file "\BILVANO.HLP": plain Windows-1252 text, so it can be read and changed with
// the form editor or any text editor. Its format:
//
//   ; a line that begins with ";" is a remark and is not shown
//   @Thema Firma                a topic begins; "Firma" is the keyword dialogs ask for
//   @Titel Firmendaten          the heading shown above the topic (default: the keyword)
//   @Stichwort Firmenanschrift  a further keyword that leads to the same topic (optional,
//                               repeatable)
//   text lines                  consecutive lines form one paragraph; an empty line ends it
//   == Heading                  a sub-heading
//   - item                      an item of a list; a following line that begins with a
//                               blank continues it
//
// Inside text, [[Firma]] is a link to the topic with that keyword and [[Firma|the company
// settings]] a link with a text of its own; **word** is shown in bold. The first topic of
// the file is its contents. Keywords are compared by the capital rule, ignoring blanks
// around them. Text before the first topic is not shown.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help_viewer.h"

namespace bilvano {

struct HelpTopic {
  std::string keyword;               // Windows-1252, as written after "@Thema"
  std::string title;
  std::vector<std::string> aliases;  // the "@Stichwort" lines
  std::vector<std::string> lines;    // the body, remarks removed
};

class HelpFile {
public:
  // Takes the text of a help file (line ends CR LF or LF).
  static HelpFile parse(std::string_view text);

  const std::vector<HelpTopic>& topics() const { return topics_; }

  // The topic with this keyword or further keyword, by the capital rule.
  std::optional<std::size_t> find(std::string_view keyword) const;

  // Every topic as a page, in the order of the file; links name the page they lead to.
  HelpBook book() const;

  // The contents page with a note that `keyword` has no topic of its own.
  HelpPage contentsWithMissingKeyword(std::string_view keyword) const;

  // Link targets that name no topic, as "topic keyword -> link keyword" (for checking a
  // help file).
  std::vector<std::string> unresolvedLinks() const;

private:
  HelpPage page(std::size_t index, std::string_view note) const;
  std::string inlineHtml(std::string_view text) const;

  std::vector<HelpTopic> topics_;
};

// Reads and parses the help file; nullopt when it cannot be read or holds no topic.
std::optional<HelpFile> readHelpFile(const std::filesystem::path& path);

// The help file's name in the program directory.
inline constexpr const char* kHelpFileName = "\\BILVANO.HLP";
// The keyword of the topic that explains the help window itself ("Hilfe &zu Hilfe").
inline constexpr const char* kHelpOnHelpKeyword = "Hilfe zu Hilfe";

} // namespace bilvano
