#pragma once
// The target directory the user enters in the installer, turned into the absolute
// directory the files go to.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bilvano {

// The directory proposed in the dialog: the home directory followed by "BILVANO" (the
// place the old installer took the Windows directory for).
std::filesystem::path proposedTarget(const std::filesystem::path& home);

// The directory for what the user entered (native text, UTF-8):
// - blanks around it are dropped; backslashes are separators as everywhere in the
//   program's paths, and a drive letter ("C:") names the root directory;
// - a trailing separator is dropped;
// - a short entry (fewer than 3 characters: "C:\", "/", ".", "") gets the folder "BILVANO"
//   joined with a separator, never glued on ("C:\" gives "/BILVANO", "." the current
//   directory's "BILVANO");
// - a relative entry is taken from `currentDirectory`, and the result is made lexically
//   normal, so no program item ever holds a relative path.
std::filesystem::path installationTarget(std::string_view entered,
                                         const std::filesystem::path& currentDirectory);

// Why a directory cannot hold an installation, in German (Windows-1252), or nothing:
// BILVANO names its files in Windows-1252, so a path it cannot write in that code page
// would be unusable.
std::optional<std::string> unusableDirectory(const std::filesystem::path& directory);

} // namespace bilvano
