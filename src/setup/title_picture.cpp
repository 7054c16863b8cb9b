/*
 * Finds the title picture in the source directory and returns its bytes, expanding them in memory
 * when the file is SZDD-compressed. The size limit is applied twice: to the file before it is read
 * and to the length declared in the compressed header before the rest is expanded. A failed check
 * ends in an empty result, so the caller can go on without a picture.
 */
#include "setup/title_picture.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "base/cp1252.h"
#include "store/szdd.h"

namespace bilvano {
namespace {

// 32 shifted left by 20 is 33,554,432 bytes; a size exactly at the limit still passes.
constexpr std::uintmax_t largestPicture = 32u << 20;

std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& directory,
                                                      std::string_view name) {
  const std::string wanted = capitals(name);
  std::error_code error;
  // A directory that cannot be opened sets the error, so the loop body is not entered and the name
  // counts as not found.
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error))
    if (capitals(it->path().filename().string()) == wanted) return it->path();
  return std::nullopt;
}

} // namespace

std::optional<std::string> titlePicture(const std::filesystem::path& sourceDirectory) {
  const auto path = findIgnoringCase(sourceDirectory, kTitlePictureName);
  if (!path) return std::nullopt;
  std::error_code error;
  const auto size = std::filesystem::file_size(*path, error);
  if (error || size > largestPicture) return std::nullopt;
  std::ifstream file(*path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) return std::nullopt;
  if (!szdd::isSzdd(bytes)) return bytes;
  // A header that promises more than a picture holds is not believed.
  szdd::Expander expander;
  std::string picture;
  const std::string_view stream = bytes;
  // The header goes in alone, so that the declared length is known before any picture data takes
  // up memory.
  expander.feed(stream.substr(0, szdd::headerSize), picture);
  if (const auto declared = expander.declaredLength(); !declared || *declared > largestPicture)
    return std::nullopt;
  expander.feed(stream.substr(szdd::headerSize), picture);
  // A stream that does not end as Complete drops what was expanded so far, rather than returning
  // part of a picture.
  if (expander.finish() != szdd::Outcome::Complete) return std::nullopt;
  return picture;
}

} // namespace bilvano
