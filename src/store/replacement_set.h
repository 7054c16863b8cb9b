#pragma once
// Several files replaced together: either all of them take their new content or none
// does, whatever moment a crash or a full disk strikes. Each new file is written beside
// its target and flushed; then a journal naming them is written; then they are renamed
// over their targets one by one and the journal is removed. A run that dies before the
// journal leaves only leftovers, which are removed; one that dies after it is finished by
// the next program that opens the record files.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/file_replacement.h"

namespace bilvano {

class ReplacementSet {
public:
  // Called at every step that changes the disk (with a short name of the step), so tests
  // can stop the run there as a crash or a full disk would.
  using StepHook = std::function<void(std::string_view step)>;

  // directory: where the journal lives (the program directory).
  explicit ReplacementSet(std::filesystem::path directory, StepHook hook = {});
  ~ReplacementSet(); // discards what was not committed

  // A new file for `target`, to be written now. Throws Failure.
  FileReplacement& add(const std::filesystem::path& target);

  // Flushes every new file, writes the journal and puts all in place. Throws Failure;
  // before the journal nothing has changed, after it the rest is finished on the next
  // open of the record files.
  void commit();
  void discard();

private:
  std::filesystem::path directory_;
  StepHook hook_;
  std::vector<std::unique_ptr<FileReplacement>> files_;
};

// The journal's name in the program directory.
inline constexpr const char* kReplacementJournal = "\\ERSETZEN.JNL";

// Finishes a set of replacements that a crash interrupted after its journal was written,
// and removes leftovers of sets interrupted before (for the given targets). Returns true
// when a set was finished. Throws Failure when a rename fails.
bool finishInterruptedReplacements(const std::filesystem::path& directory,
                                   const std::vector<std::filesystem::path>& targets);

} // namespace bilvano
