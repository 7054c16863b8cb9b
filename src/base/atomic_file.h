#pragma once
// Every write that replaces a whole file goes to a temporary file in the same directory,
// is flushed to the disk and then renamed over the target: a crash or a full disk at any
// moment leaves either the old file or the new one, never a half-written file.
#include <filesystem>
#include <string_view>

namespace bilvano {

enum class Durability {
  Flushed,     // on the disk before the rename: settings, record files, backups
  WorkingFile, // renamed into place unflushed: working lists, which a crash only loses
};

// Throws Failure when the file cannot be written; the target is then unchanged.
void replaceFileAtomically(const std::filesystem::path& target, std::string_view content,
                           Durability durability = Durability::Flushed);

// Reads a whole file; throws Failure when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

} // namespace bilvano
