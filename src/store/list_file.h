#pragma once
// Working lists: selections of records travel as small text files of record numbers in
// the temporary directory, one per line. An empty list means all records of the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bilvano {

namespace listfile {
inline constexpr const char* Customers = "\\KundenList.TMP";
inline constexpr const char* Articles = "\\ArtList.TMP"; // also the stock lists
inline constexpr const char* Orders = "\\AufList.TMP";
inline constexpr const char* Employees = "\\MitList.TMP";
inline constexpr const char* Export = "\\EXPORT.TMP";
inline constexpr const char* Print = "\\DruckLst.TMP";
} // namespace listfile

// The native path of a list file in the temporary directory (Windows-1252 text).
std::filesystem::path listFilePath(const std::string& temporaryDirectory, const char* name);

// Replaces the list with these record numbers (whole-file replacement). Throws Failure.
void writeListFile(const std::filesystem::path& path, const std::vector<std::int64_t>& records);
// Appends record numbers (the export selection grows this way). Throws Failure.
void appendToListFile(const std::filesystem::path& path, const std::vector<std::int64_t>& records);

struct ListFileContent {
  std::vector<std::int64_t> records; // in file order
  std::size_t unreadableLines = 0;   // lines that hold no record number; they are skipped
};

// What list printing prints, as the first line of "\DruckLst.TMP" names it.
enum class PrintListKind { Customers = 0, ArticlesAndStock = 1, Orders = 2, Employees = 3 };

// Writes the print list "\DruckLst.TMP": the kind on the first line, then the record
// numbers in the order they are to be printed. Throws Failure.
void writePrintList(const std::filesystem::path& path, PrintListKind kind,
                    const std::vector<std::int64_t>& records);

// A missing file reads as an empty list. Lines that are not a whole number are skipped
// and counted, so a damaged list never shows a wrong record.
ListFileContent readListFile(const std::filesystem::path& path);

} // namespace bilvano
