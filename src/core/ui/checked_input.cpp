#include "core/ui/checked_input.h"

#include <QLineEdit>

#include <utility>

#include "base/captions.h"
#include "platform/desktop.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// Where in `text` the first character lies that Windows-1252 cannot hold, and how many
// UTF-16 units it takes; {-1, 0} when there is none.
std::pair<int, int> firstUnstorable(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    if (!toCp1252(text.mid(i, length))) return {static_cast<int>(i), length};
    i += length - 1;
  }
  return {-1, 0};
}

} // namespace

std::optional<std::string> storableInput(QLineEdit& edit, Desktop& desktop, std::string_view cp1252InputName) {
  if (auto text = toCp1252(edit.text())) return text;
  const auto [position, length] = firstUnstorable(edit.text());
  desktop.showNotice(unstorableInputMessage(cp1252InputName), MessageIcon::Exclamation, " &OK ");
  edit.setFocus();
  edit.setSelection(position, length);
  return std::nullopt;
}

} // namespace bilvano
