// The README's bilvano-cli examples, run as a user types them in the program directory of
// the sample installation that ./run lays out: every command must succeed and print
// exactly what the README shows beneath it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/cli_runner.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::runProgram;
using testing::TempDir;

// One command of the examples and what the README shows it printing.
struct Example {
  std::vector<std::string> arguments; // after "./bilvano-cli"
  std::string redirectedTo;           // "> FILE" at the end of the line, else empty
  std::vector<std::string> output;
};

const std::filesystem::path kSourceDirectory = std::filesystem::path(BILVANO_DATA).parent_path();
constexpr const char* kBegin = "<!-- Beispiele: Anfang -->";
constexpr const char* kEnd = "<!-- Beispiele: Ende -->";
constexpr const char* kPrompt = "$ ./bilvano-cli ";

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string withoutTrailingBlanks(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// The commands between the two markers: a line "$ ./bilvano-cli ..." starts one, the
// lines up to the next command or the end of the code block are its output.
std::vector<Example> readmeExamples() {
  std::ifstream readme(kSourceDirectory / "README.md");
  std::vector<Example> examples;
  bool inside = false;
  bool inCode = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.find(kBegin) != std::string::npos) inside = true;
    if (line.find(kEnd) != std::string::npos) inside = false;
    if (!inside) continue;
    if (line.rfind("```", 0) == 0) {
      inCode = !inCode;
      continue;
    }
    if (!inCode) continue;
    if (line.rfind(kPrompt, 0) == 0) {
      Example example;
      std::vector<std::string> words = wordsOf(line.substr(std::string(kPrompt).size()));
      if (words.size() >= 2 && words[words.size() - 2] == ">") {
        example.redirectedTo = words.back();
        words.resize(words.size() - 2);
      }
      example.arguments = words;
      examples.push_back(example);
    } else if (!examples.empty()) {
      examples.back().output.push_back(withoutTrailingBlanks(line));
    }
  }
  return examples;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(withoutTrailingBlanks(line));
  return lines;
}

TEST(ReadmeExamples, RunOnTheSampleInstallationAsShown) {
  const std::vector<Example> examples = readmeExamples();
  ASSERT_GE(examples.size(), 6u) << "the README's examples were not found between the markers";

  // The sample installation exactly as ./run lays it out, from the programs of this build.
  TempDir dir;
  const auto build = std::filesystem::path(BILVANO_CLI).parent_path().parent_path();
  const auto installation = dir / "BILVANO";
  const auto laidOut = runProgram("/bin/bash", {(kSourceDirectory / "tools/lay-out-installation").string(),
                                                build.string(), installation.string()},
                                  {}, kSourceDirectory);
  ASSERT_EQ(laidOut.status, 0) << laidOut.err;

  for (const Example& example : examples) {
    std::vector<std::string> arguments = {"--today", "16.12.2026"};
    arguments.insert(arguments.end(), example.arguments.begin(), example.arguments.end());
    const auto result = runProgram((installation / "bilvano-cli").string(), arguments, {}, installation);
    std::string command;
    for (const std::string& word : example.arguments) command += " " + word;
    ASSERT_EQ(result.status, 0) << command << "\n" << result.err;
    if (!example.redirectedTo.empty()) {
      std::ofstream(installation / example.redirectedTo) << result.out;
      continue;
    }
    EXPECT_EQ(linesOf(result.out), example.output) << command << "\n" << result.out;
  }
}

// The verbs `bilvano-cli --help` describes: its lines that start with two blanks and a
// lower-case word.
std::vector<std::string> verbsOfTheHelp() {
  const auto help = runProgram(BILVANO_CLI, {"--help"});
  std::vector<std::string> verbs;
  for (const std::string& line : linesOf(help.out + help.err)) {
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] < 'a' || line[2] > 'z') continue;
    const std::string verb = wordsOf(line).front();
    if (std::find(verbs.begin(), verbs.end(), verb) == verbs.end()) verbs.push_back(verb);
  }
  return verbs;
}

// The rows of the README's verb table, from its header to the first line after it that is
// no row.
std::string readmeVerbTable() {
  std::ifstream readme(kSourceDirectory / "README.md");
  std::string table;
  bool inside = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("| Verb |", 0) == 0) inside = true;
    else if (inside && line.rfind("|", 0) != 0) break;
    if (inside) table += line + "\n";
  }
  return table;
}

TEST(ReadmeExamples, TheVerbTableNamesEveryVerb) {
  const std::vector<std::string> verbs = verbsOfTheHelp();
  ASSERT_GE(verbs.size(), 20u) << "the help's verbs were not found";
  const std::string table = readmeVerbTable();
  for (const std::string& verb : verbs)
    EXPECT_TRUE(testing::contains(table, "`" + verb + "`") || testing::contains(table, "`" + verb + " "))
        << "the README's verb table does not name \"" << verb << "\"";
}

} // namespace
} // namespace bilvano
