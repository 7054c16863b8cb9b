/*
 * Carries out a group replacement in two phases, with the journal as the dividing line. Up to the
 * journal a failure discards the new files; after it they are kept, because the journal names them
 * and finishInterruptedReplacements needs them to complete the renames. journalText writes the
 * format that function parses, so the two must change together.
 */
#include "store/replacement_set.h"

#include <cerrno>
#include <cstdio>

#include "base/atomic_file.h"
#include "base/failure.h"
#include "base/paths.h"

namespace bilvano {
namespace {

std::filesystem::path journalIn(const std::filesystem::path& directory) {
  // The + 1 skips the leading backslash, which would otherwise become part of the file name on a
  // POSIX system.
  return directory / std::string(kReplacementJournal + 1);
}

// One line per file: the new file, a TAB, its target.
std::string journalText(const std::vector<std::unique_ptr<FileReplacement>>& files) {
  std::string text;
  for (const auto& file : files)
    text += file->temporaryPath().string() + "\t" + file->target().string() + "\n";
  return text;
}

void renameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) throw fileFailure(errno, "Ersetzen von", displayPath(to));
}

} // namespace

ReplacementSet::ReplacementSet(std::filesystem::path directory, StepHook hook)
    : directory_(std::move(directory)), hook_(std::move(hook)) {}

ReplacementSet::~ReplacementSet() { discard(); }

FileReplacement& ReplacementSet::add(const std::filesystem::path& target) {
  // Held by pointer, so references returned earlier survive when the vector grows; commit and
  // discard end them.
  files_.push_back(std::make_unique<FileReplacement>(target));
  return *files_.back();
}

void ReplacementSet::discard() {
  for (auto& file : files_) file->discard();
  files_.clear();
}

void ReplacementSet::commit() {
  auto step = [&](std::string_view name) {
    if (hook_) hook_(name);
  };
  try {
    for (auto& file : files_) {
      file->prepare();
      step("prepared");
    }
    // Written only after every new file is prepared, so a journal never names a file that is still
    // incomplete.
    replaceFileAtomically(journalIn(directory_), journalText(files_));
  } catch (...) {
    discard();
    throw;
  }
  // From here on the new state is decided: what a failure leaves undone, the next open
  // of the record files finishes.
  try {
    step("journal");
    for (auto& file : files_) {
      renameOver(file->temporaryPath(), file->target());
      file->keepForRecovery(); // now the target itself
      step("renamed");
    }
  } catch (...) {
    // The unrenamed files hold the only copy of the new content, so they must outlive the clear()
    // below.
    for (auto& file : files_) file->keepForRecovery();
    files_.clear();
    throw;
  }
  files_.clear();
  // Removed last: after a crash just before this, recovery finds the sources gone, skips them and
  // deletes the journal.
  std::filesystem::remove(journalIn(directory_));
  step("done");
}

bool finishInterruptedReplacements(const std::filesystem::path& directory,
                                   const std::vector<std::filesystem::path>& targets) {
  const auto journal = journalIn(directory);
  std::error_code error;
  bool finished = false;
  if (std::filesystem::exists(journal, error)) {
    const std::string text = readWholeFile(journal);
    std::size_t start = 0;
    while (start < text.size()) {
      // A last line without a newline ends at the end of the text.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string line = text.substr(start, end - start);
      start = end + 1;
      const auto tab = line.find('\t');
      if (tab == std::string::npos) continue;
      const std::filesystem::path from = line.substr(0, tab);
      // A file already renamed before the crash is simply gone from its new name.
      if (std::filesystem::exists(from, error)) renameOver(from, line.substr(tab + 1));
    }
    std::filesystem::remove(journal, error);
    finished = true;
  }
  // Must follow the renames, as the journal's new files would otherwise be removed as leftovers.
  for (const auto& target : targets) FileReplacement::removeLeftovers(target);
  return finished;
}

} // namespace bilvano
