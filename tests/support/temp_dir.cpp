/*
 * Creates a uniquely named directory per object and removes it on destruction; the file helpers
 * work in binary, so bytes pass unchanged.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace bilvano::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bilvano-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern afterwards holds the real name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal is not thrown from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

} // namespace bilvano::testing
