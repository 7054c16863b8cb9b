/*
 * Converts between Windows-1252 bytes and QString by way of UTF-8; the strict way back fails as a
 * whole, the lossy one replaces single characters.
 */
#include "platform/qt/qt_text.h"

#include "base/cp1252.h"

namespace bilvano {

QString toQString(std::string_view cp1252) {
  const std::string utf8 = utf8FromCp1252(cp1252);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<std::string> toCp1252(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return cp1252FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::string toCp1252Lossy(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  // Character by character, so that one foreign character costs one '?' and no more.
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A surrogate pair is converted as one character: for "a", an emoji and "b", i takes the
    // values 0, 1 and 3, and the result is "a?b".
    const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    const auto converted = toCp1252(text.mid(i, length));
    out += converted ? *converted : std::string("?");
    i += length - 1;
  }
  return out;
}

} // namespace bilvano
