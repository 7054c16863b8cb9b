#pragma once
// The field encodings every record layout uses: fixed-width Windows-1252 text (a shorter
// value ends with one NUL, a full-width value has none), little-endian int16 and int32,
// and IEEE 754 doubles.
#include <cstdint>
#include <string>
#include <string_view>

namespace bilvano {

// The bytes up to the first NUL, or all `width` bytes if there is none. Trailing blanks
// are kept: readers trim them (trimRight) before they use a value.
std::string getText(std::string_view record, std::size_t offset, std::size_t width);

// Stores `value` cut to `width` bytes; a shorter value is followed by one NUL and the
// bytes after it keep what they held.
void putText(std::string& record, std::size_t offset, std::size_t width, std::string_view value);

std::int16_t getInt16(std::string_view record, std::size_t offset);
std::int32_t getInt32(std::string_view record, std::size_t offset);
double getDouble(std::string_view record, std::size_t offset);
void putInt16(std::string& record, std::size_t offset, std::int16_t value);
void putInt32(std::string& record, std::size_t offset, std::int32_t value);
void putDouble(std::string& record, std::size_t offset, double value);

} // namespace bilvano
