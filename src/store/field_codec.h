#pragma once
// The field encodings every record layout uses: fixed-width Windows-1252 text (a shorter
// value ends with one NUL, a full-width value has none), little-endian int16 and int32,
// and IEEE 754 doubles.
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <string>
#include <string_view>

namespace bilvano {

// The bytes up to the first NUL, or all `width` bytes if there is none. Trailing blanks
// are kept: readers trim them (trimRight) before they use a value.
std::string getText(std::string_view record, std::size_t offset, std::size_t width);

// Stores `value` cut to `width` bytes; a shorter value is followed by one NUL and the
// bytes after it keep what they held.
void putText(std::string& record, std::size_t offset, std::size_t width, std::string_view value);

namespace detail {
// Little-endian whatever the machine's order; inline, since whole-file walks read
// millions of fields.
template <typename T>
T getLittleEndian(std::string_view record, std::size_t offset) {
  std::make_unsigned_t<T> value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, record.data() + offset, sizeof value);
  } else {
    for (std::size_t i = 0; i < sizeof(T); ++i)
      value |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(record[offset + i])) << (8 * i);
  }
  return static_cast<T>(value);
}
} // namespace detail

inline std::int16_t getInt16(std::string_view record, std::size_t offset) {
  return detail::getLittleEndian<std::int16_t>(record, offset);
}
inline std::int32_t getInt32(std::string_view record, std::size_t offset) {
  return detail::getLittleEndian<std::int32_t>(record, offset);
}
inline double getDouble(std::string_view record, std::size_t offset) {
  return std::bit_cast<double>(detail::getLittleEndian<std::uint64_t>(record, offset));
}
void putInt16(std::string& record, std::size_t offset, std::int16_t value);
void putInt32(std::string& record, std::size_t offset, std::int32_t value);
void putDouble(std::string& record, std::size_t offset, double value);

} // namespace bilvano
