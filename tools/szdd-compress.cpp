// Compresses one file into the LZ install format ("SZDD") that setzling expands, for the
// distribution directory (tools/make-distribution):
//   szdd-compress SOURCE TARGET
// The header records the last character of SOURCE's name, which the compressed name on
// the medium replaces by "_".
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>

#include "base/atomic_file.h"
#include "store/szdd_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: szdd-compress QUELLE ZIEL\n";
    return 2;
  }
  try {
    const std::filesystem::path source = argv[1];
    const std::string data = bilvano::readWholeFile(source);
    if (data.size() > std::numeric_limits<std::uint32_t>::max()) {
      std::cerr << "szdd-compress: " << source.string() << " ist zu groß.\n";
      return 1;
    }
    const std::string name = source.filename().string();
    const char missing = name.empty() ? '\0' : name.back();
    bilvano::replaceFileAtomically(argv[2], bilvano::szdd::compress(data, missing));
  } catch (const std::exception& failure) {
    std::cerr << "szdd-compress: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
