/*
 * Builds the text of a JSON object piece by piece in body_, which starts as "{". Each adding
 * method writes the key, then the value, and returns the object itself so that calls can be
 * chained; members appear in call order. str() appends the closing brace to a copy, so an object
 * can still grow after it has been read or nested.
 */
#include "cli/json_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace bilvano::cli {

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
        out += escaped;
      } else {
        out += c;
      }
    }
  }
  return out + "\"";
}

namespace {

std::string numberText(double value) {
  // JSON has no notation for these values.
  if (!std::isfinite(value)) return "null";
  char buffer[32];
  // Without a precision, to_chars writes the shortest digits that read back as the same double,
  // with a point in any locale: 0.1 stays "0.1".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

} // namespace

void JsonLine::key(std::string_view name) {
  // A length of 1 means only "{" is there, so the first member gets no comma.
  if (body_.size() > 1) body_ += ',';
  body_ += jsonString(name);
  body_ += ':';
}

JsonLine& JsonLine::text(std::string_view name, std::string_view utf8Value) {
  key(name);
  body_ += jsonString(utf8Value);
  return *this;
}

JsonLine& JsonLine::integers(std::string_view name, const std::vector<std::int64_t>& values) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) body_ += (i ? "," : "") + std::to_string(values[i]);
  body_ += ']';
  return *this;
}

JsonLine& JsonLine::texts(std::string_view name, const std::vector<std::string>& utf8Values) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < utf8Values.size(); ++i) body_ += (i ? "," : "") + jsonString(utf8Values[i]);
  body_ += ']';
  return *this;
}

JsonLine& JsonLine::objects(std::string_view name, const std::vector<JsonLine>& values) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) body_ += (i ? "," : "") + values[i].str();
  body_ += ']';
  return *this;
}

JsonLine& JsonLine::numbers(std::string_view name, const std::vector<double>& values) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) body_ += (i ? "," : "") + numberText(values[i]);
  body_ += ']';
  return *this;
}

JsonLine& JsonLine::object(std::string_view name, const JsonLine& value) {
  key(name);
  body_ += value.str();
  return *this;
}

JsonLine& JsonLine::integer(std::string_view name, std::int64_t value) {
  key(name);
  body_ += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::number(std::string_view name, double value) {
  key(name);
  body_ += numberText(value);
  return *this;
}

JsonLine& JsonLine::boolean(std::string_view name, bool value) {
  key(name);
  body_ += value ? "true" : "false";
  return *this;
}

} // namespace bilvano::cli
