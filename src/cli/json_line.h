#pragma once
// Builds one JSON object on one line, the output form of the verbs that dump records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bilvano::cli {

class JsonLine {
public:
  JsonLine& text(std::string_view key, std::string_view utf8Value);
  JsonLine& integer(std::string_view key, std::int64_t value);
  JsonLine& number(std::string_view key, double value); // NaN and infinities become null
  JsonLine& boolean(std::string_view key, bool value);
  JsonLine& integers(std::string_view key, const std::vector<std::int64_t>& values);   // an array
  JsonLine& texts(std::string_view key, const std::vector<std::string>& utf8Values); // an array
  JsonLine& objects(std::string_view key, const std::vector<JsonLine>& values);       // an array
  JsonLine& numbers(std::string_view key, const std::vector<double>& values);         // an array
  JsonLine& object(std::string_view key, const JsonLine& value);
  std::string str() const { return body_ + "}"; }

private:
  void key(std::string_view name);
  std::string body_ = "{";
};

std::string jsonString(std::string_view utf8);

} // namespace bilvano::cli
