/*
 * Parses the help text into topics and renders them as HTML pages. parse cuts the text into lines
 * and files each under the latest topic; book then renders the topics in order, so a topic's index
 * in topics_ is also its page number. Links rely on this: inlineHtml looks a keyword up with find
 * and writes the index into the link address. Text taken from the file or from a caller passes
 * through escapeHtml before it enters a page.
 */
#include "core/help_file.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "base/cp1252.h"

namespace bilvano {

namespace {

// A directive at the start of a line ("@Thema Firma"): its value, or nullopt when the line
// is not that directive.
std::optional<std::string_view> directive(std::string_view line, std::string_view name) {
  // Both sides go through capitals, so the case of a directive does not matter. The size test
  // comes first, as a shorter line cannot hold the name.
  if (line.size() < name.size() || capitals(line.substr(0, name.size())) != capitals(name))
    return std::nullopt;
  const std::string_view rest = line.substr(name.size());
  // The name must end at a blank, a tab or the line's end: "@Titelbild" begins with "@Titel" but
  // leaves "bild", so it stays a text line.
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') return std::nullopt;
  return trim(rest);
}

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
    }
  }
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

struct Link {
  std::string keyword;
  std::string text;
};

Link splitLink(std::string_view inner) {
  const auto bar = inner.find('|');
  // Without a bar the keyword doubles as the visible text. Only the first bar separates, so a
  // further one stays in the text.
  if (bar == std::string_view::npos) return {std::string(trim(inner)), std::string(trim(inner))};
  return {std::string(trim(inner.substr(0, bar))), std::string(trim(inner.substr(bar + 1)))};
}

} // namespace

HelpFile HelpFile::parse(std::string_view text) {
  HelpFile file;
  std::size_t start = 0;
  // Start may equal the size, so text ending in a line feed yields one last empty line; the step
  // to end + 1 then passes the size and ends the loop.
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == ';') continue;

    if (const auto keyword = directive(line, "@Thema")) {
      file.topics_.push_back(HelpTopic{std::string(*keyword), std::string(*keyword), {}, {}});
      continue;
    }
    if (file.topics_.empty()) continue; // the file's own header
    HelpTopic& topic = file.topics_.back();
    if (const auto title = directive(line, "@Titel")) {
      if (!title->empty()) topic.title = std::string(*title);
    } else if (const auto alias = directive(line, "@Stichwort")) {
      if (!alias->empty()) topic.aliases.emplace_back(*alias);
    } else {
      // Only the right side is trimmed, because page recognises the continuation of a list item by
      // its leading blank.
      topic.lines.emplace_back(trimRight(line));
    }
  }
  return file;
}

std::optional<std::size_t> HelpFile::find(std::string_view keyword) const {
  const std::string wanted = capitals(trim(keyword));
  // An empty keyword is refused here; it would otherwise match a topic whose "@Thema" line has no
  // value.
  if (wanted.empty()) return std::nullopt;
  for (std::size_t i = 0; i < topics_.size(); ++i)
    if (capitals(trim(topics_[i].keyword)) == wanted) return i;
  // Further keywords get a pass of their own, so a topic's main keyword wins even over an earlier
  // topic's alias. Among equals the first in the file wins.
  for (std::size_t i = 0; i < topics_.size(); ++i)
    for (const auto& alias : topics_[i].aliases)
      if (capitals(trim(alias)) == wanted) return i;
  return std::nullopt;
}

std::string HelpFile::inlineHtml(std::string_view text) const {
  std::string out;
  bool bold = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (startsWith(text.substr(i), "[[")) {
      const auto close = text.find("]]", i + 2);
      // An opening "[[" without "]]" in the same text is no link; its brackets fall through and
      // are printed as ordinary characters.
      if (close != std::string_view::npos) {
        const Link link = splitLink(text.substr(i + 2, close - i - 2));
        if (const auto target = find(link.keyword))
          out += "<a href=\"" + std::string(kHelpLinkScheme) + ":" + std::to_string(*target) +
                 "\">" + escapeHtml(link.text) + "</a>";
        else
          out += escapeHtml(link.text);
        i = close + 2;
        continue;
      }
    }
    if (startsWith(text.substr(i), "**")) {
      out += bold ? "</b>" : "<b>";
      bold = !bold;
      i += 2;
      continue;
    }
    out += escapeHtml(text.substr(i, 1));
    ++i;
  }
  // Closes bold left open by an odd number of "**", so it cannot run on into the following lines:
  // page calls this once for each line.
  if (bold) out += "</b>";
  return out;
}

HelpPage HelpFile::page(std::size_t index, std::string_view note) const {
  // at throws std::out_of_range for an index without a topic, which also covers the contents page
  // of a file that has none.
  const HelpTopic& topic = topics_.at(index);
  std::string html = "<html><body>";
  if (!note.empty()) html += "<p class=\"hinweis\">" + escapeHtml(note) + "</p>";
  html += "<h1>" + escapeHtml(topic.title) + "</h1>";

  // Remembers which element is still open between lines. A list keeps its last item open too, so a
  // continuation line can still be added to it and closeBlock must end both.
  enum class Block { None, Paragraph, List } block = Block::None;
  const auto closeBlock = [&] {
    if (block == Block::Paragraph) html += "</p>";
    if (block == Block::List) html += "</li></ul>";
    block = Block::None;
  };
  for (const std::string& line : topic.lines) {
    const std::string_view text = line;
    if (trim(text).empty()) {
      closeBlock();
    } else if (startsWith(text, "== ")) {
      closeBlock();
      html += "<h2>" + inlineHtml(trim(text.substr(3))) + "</h2>";
    } else if (startsWith(text, "- ")) {
      if (block == Block::List) {
        html += "</li><li>";
      } else {
        closeBlock();
        html += "<ul><li>";
        block = Block::List;
      }
      // Reached with an item just opened, either in the running list or in a new one.
      html += inlineHtml(trim(text.substr(2)));
    } else if (block == Block::List && text.front() == ' ') {
      // front is allowed here because blank lines were handled by the first branch. Outside a
      // list, an indented line becomes paragraph text.
      html += " " + inlineHtml(trim(text));
    } else {
      if (block == Block::List) closeBlock();
      if (block == Block::Paragraph) {
        html += " ";
      } else {
        html += "<p>";
        block = Block::Paragraph;
      }
      html += inlineHtml(trim(text));
    }
  }
  closeBlock();
  html += "</body></html>";
  return HelpPage{topic.title, std::move(html)};
}

HelpBook HelpFile::book() const {
  HelpBook book;
  book.pages.reserve(topics_.size());
  for (std::size_t i = 0; i < topics_.size(); ++i) book.pages.push_back(page(i, {}));
  return book;
}

HelpPage HelpFile::contentsWithMissingKeyword(std::string_view keyword) const {
  return page(0, cp1252("Zum Stichwort „") + std::string(trim(keyword)) +
                     cp1252("“ gibt es keinen eigenen Hilfetext. Bitte wählen Sie ein Thema "
                            "aus dem Inhalt."));
}

std::vector<std::string> HelpFile::unresolvedLinks() const {
  std::vector<std::string> unresolved;
  for (const HelpTopic& topic : topics_) {
    for (const std::string& line : topic.lines) {
      std::size_t open = line.find("[[");
      while (open != std::string::npos) {
        const auto close = line.find("]]", open + 2);
        // An unclosed link ends the search of this line, matching inlineHtml, which shows it as
        // plain text.
        if (close == std::string::npos) break;
        const Link link = splitLink(std::string_view(line).substr(open + 2, close - open - 2));
        if (!find(link.keyword)) unresolved.push_back(topic.keyword + " -> " + link.keyword);
        open = line.find("[[", close + 2);
      }
    }
  }
  return unresolved;
}

std::optional<HelpFile> readHelpFile(const std::filesystem::path& path) {
  // Binary mode leaves the line ends as they are in the file; parse removes the CR itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // parse copies what it keeps into strings, so the temporary text may vanish after this
  // statement.
  HelpFile file = HelpFile::parse(content.str());
  if (file.topics().empty()) return std::nullopt;
  return file;
}

} // namespace bilvano
