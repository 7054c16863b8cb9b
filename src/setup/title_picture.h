#pragma once
// The installer's title picture, "VIZIROV.BM_" on the installation medium: expanded in
// memory, so that nothing is written outside the target directory.
#include <filesystem>
#include <optional>
#include <string>

namespace bilvano {

inline constexpr const char* kTitlePictureName = "VIZIROV.BM_";

// The bytes of the picture (a BMP file) from `sourceDirectory`, the name's letter case
// ignored; a plain file is taken as it is. Nothing when it is missing, damaged or larger
// than 32 MB: the title screen then shows without it.
std::optional<std::string> titlePicture(const std::filesystem::path& sourceDirectory);

} // namespace bilvano
