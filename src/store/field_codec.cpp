/*
 * Reads and writes single fields of a record at byte offsets. The writers work in place and expect
 * a record already long enough for the field, so that its length stays the same.
 */
#include "store/field_codec.h"

#include <bit>
#include <cstring>

namespace bilvano {
namespace {

template <typename T>
void putLittleEndian(std::string& record, std::size_t offset, T value) {
  // Unsigned, so that the shifts bring in zeros: the int16 value -2 is 0xFFFE and is stored as FE
  // FF.
  auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    record[offset + i] = static_cast<char>(bits & 0xFF);
    bits = static_cast<std::make_unsigned_t<T>>(bits >> 8);
  }
}

} // namespace

std::string getText(std::string_view record, std::size_t offset, std::size_t width) {
  const std::string_view field = record.substr(offset, width);
  const auto nul = field.find('\0');
  return std::string(nul == std::string_view::npos ? field : field.substr(0, nul));
}

void putText(std::string& record, std::size_t offset, std::size_t width, std::string_view value) {
  // With width 5, "Abc" writes four bytes including the NUL, while "Abcde" fills the field without
  // one.
  if (value.size() >= width) {
    record.replace(offset, width, value.substr(0, width));
    return;
  }
  record.replace(offset, value.size(), value);
  record[offset + value.size()] = '\0';
}

void putInt16(std::string& record, std::size_t offset, std::int16_t value) {
  putLittleEndian(record, offset, value);
}
void putInt32(std::string& record, std::size_t offset, std::int32_t value) {
  putLittleEndian(record, offset, value);
}
void putDouble(std::string& record, std::size_t offset, double value) {
  putLittleEndian(record, offset, std::bit_cast<std::uint64_t>(value));
}

} // namespace bilvano
