#pragma once
// The program speaks of files the way the system always has: a directory and a name that
// begins with "\" ("\Kunden.ARD"), and stored paths such as "C:\ZAV\RECHNUNG.FOR" or
// "A:\". This is the one place that turns such names into native paths.
#include <filesystem>
#include <string>
#include <string_view>

namespace bilvano {

// Joins the program directory (Windows-1252 text, no trailing separator) and a name that
// begins with "\" into the text the program stores and shows: the native separator
// replaces the backslash ("/srv/firma" + "\Kunden.ARD" -> "/srv/firma/Kunden.ARD").
std::string programFileName(std::string_view directory, std::string_view name);

// Turns a stored path (Windows-1252) into a native path: backslashes become the native
// separator and a drive letter ("C:") is dropped, so "A:\" names the root directory.
// When the file itself does not exist under that spelling but a file whose name differs
// only in letter case does (files copied from an old installation are often upper case),
// that file is named.
std::filesystem::path nativePath(std::string_view storedPath);

// The Windows-1252 text of a native path; nullopt-free: characters that cannot be held
// become '?', so the text is for showing only.
std::string displayPath(const std::filesystem::path& path);

} // namespace bilvano
