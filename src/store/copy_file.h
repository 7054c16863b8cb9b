#pragma once
// Copying a whole file, for the physical sorts of the record files and the backup. A source
// in the Microsoft LZ install format (store/szdd.h) is written expanded unless the caller
// asks for an exact copy; every other file is copied byte for byte.
#include <cstdint>
#include <filesystem>

namespace bilvano {

// Negative results of copyFile. Callers look only at the sign; the values follow the
// classic LZ expansion error numbers so that they read familiar in a log.
namespace copy_error {
inline constexpr std::int32_t sourceUnreadable = -1;   // cannot be opened, not a regular file
inline constexpr std::int32_t targetUnwritable = -2;   // temporary file cannot be created
inline constexpr std::int32_t readFailed = -3;         // I/O error, or damaged compressed data
inline constexpr std::int32_t writeFailed = -4;        // I/O error, disk full, rename failed
inline constexpr std::int32_t tooLarge = -7;           // result would not fit the byte count
inline constexpr std::int32_t unknownCompression = -8; // LZ magic with a method other than 'A'
} // namespace copy_error

// Copies `source` to `target` and returns the number of bytes written to the target.
//
// - A source that does not exist copies nothing and returns 0; the target is not touched.
// - Otherwise the target is created or replaced as a whole: the data goes to a temporary
//   file beside it that is flushed and renamed over the target only when everything went
//   well. On any failure the result is negative and the target keeps its old content (or
//   stays absent), so a sort or a backup never leaves a half-written file behind.
// - A compressed source must expand to exactly the length its header declares; a stream
//   that ends early or runs on beyond it is damaged and gives readFailed.
// - The count is a signed 32-bit number: a result of 2 GiB or more is refused with
//   tooLarge instead of being written with a count that would overflow.
//
// CopyMode::Exact never expands: a backup must hold the record files exactly as they are,
// also one whose first bytes happen to read like the LZ header.
enum class CopyMode { ExpandInstallFormat, Exact };
std::int32_t copyFile(const std::filesystem::path& source, const std::filesystem::path& target,
                      CopyMode mode = CopyMode::ExpandInstallFormat);

} // namespace bilvano
