/*
 * Runs copyFile on real files in a temporary directory made afresh for each test, and checks both
 * its result and what is left on disk. Tests put down a source with write(), often an older target
 * too, and compare the target through read(). The result has three meanings: the number of bytes
 * in the target, 0 when the source is missing or its content is empty, and a negative value on
 * failure. names() shows whether anything else stayed behind in the directory.
 */
#include "store/copy_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/szdd_compressor.h"

namespace bilvano {
namespace {

namespace fs = std::filesystem;
using bilvano::testing::szddCompress;
using bilvano::testing::szddHeader;
using bilvano::testing::randomBytes;

// Fixed text and runs of blanks repeat from record to record, which lets szddCompress shrink the
// result; the number differs, so swapped or lost records would show.
std::string recordLikeData(std::size_t records) {
  std::string data;
  for (std::size_t i = 0; i < records; ++i) {
    std::string record(318, ' ');
    const std::string number = "A-" + std::to_string(4711 + i);
    record.replace(0, number.size(), number);
    record.replace(30, 19, "Schraube M6 verzinkt");
    // The length is given because a string built from the bare literal would end at the zero byte
    // and lose the \xFF.
    record.replace(200, 3, std::string("\x01\x00\xFF", 3));
    record[250] = static_cast<char>(i);
    data += record;
  }
  return data;
}

class CopyFile : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "copy_file_test.XXXXXX").string();
    // mkdtemp writes the name it chose over the six X characters, so pattern must be mutable and
    // goes into dir_ only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path path(const char* name) const { return dir_ / name; }

  static void write(const fs::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    ASSERT_TRUE(out.good()) << file;
  }
  // A file that cannot be opened reads as an empty string, so whether it exists must be asked
  // separately.
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The names in the directory, so that a left-over temporary file shows.
  std::set<std::string> names() const {
    std::set<std::string> result;
    for (const auto& entry : fs::directory_iterator(dir_))
      result.insert(entry.path().filename().string());
    return result;
  }

  fs::path dir_;
};

TEST_F(CopyFile, CopiesAPlainFileByteForByte) {
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"empty", ""},
      {"one byte", "x"},
      {"a start of the LZ magic is still plain", std::string("SZDD\x88\xF0\x27")},
      {"the magic further in is plain", "Kunden" + szddHeader(3)},
      {"exactly one read chunk", randomBytes(1 << 16, 1)},
      {"more than a chunk, all byte values", randomBytes(300001, 2)},
  };
  for (const auto& c : cases) {
    const auto source = path("Kunden.ARD");
    const auto target = path("Kunden.BAK");
    write(source, c.content);
    EXPECT_EQ(copyFile(source, target), static_cast<std::int32_t>(c.content.size())) << c.what;
    EXPECT_TRUE(read(target) == c.content) << c.what;
    EXPECT_EQ(names(), (std::set<std::string>{"Kunden.ARD", "Kunden.BAK"})) << c.what;
  }
}

TEST_F(CopyFile, MissingSourceCopiesNothing) {
  // 0 is also the result for an empty source; what sets the two apart is that no target appears
  // here.
  EXPECT_EQ(copyFile(path("Artikel.ARD"), path("Artikel.BAK")), 0);
  EXPECT_EQ(copyFile(path("nowhere") / "Artikel.ARD", path("Artikel.BAK")), 0);
  EXPECT_TRUE(names().empty());

  write(path("Artikel.BAK"), "old backup");
  EXPECT_EQ(copyFile(path("Artikel.ARD"), path("Artikel.BAK")), 0);
  EXPECT_EQ(read(path("Artikel.BAK")), "old backup");
}

TEST_F(CopyFile, ExpandsACompressedSourceOverAnOlderTarget) {
  const std::string data = recordLikeData(700); // over 200 KB: several read chunks
  const std::string compressed = szddCompress(data);
  // Makes sure that the source really is packed; otherwise a plain copy could pass.
  ASSERT_LT(compressed.size(), data.size() / 2);
  write(path("ARTIKEL.AR_"), compressed);
  // 1000 bytes longer than the result, so a tail of old content would show if the target were not
  // shortened.
  write(path("Artikel.ARD"), std::string(data.size() + 1000, 'o'));
  ::chmod(path("Artikel.ARD").c_str(), 0640);

  EXPECT_EQ(copyFile(path("ARTIKEL.AR_"), path("Artikel.ARD")),
            static_cast<std::int32_t>(data.size()));
  EXPECT_TRUE(read(path("Artikel.ARD")) == data);
  // The content is new, but the mode is still the 0640 of the older target.
  EXPECT_EQ(fs::status(path("Artikel.ARD")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names(), (std::set<std::string>{"ARTIKEL.AR_", "Artikel.ARD"}));

  // An empty file compressed is its header alone.
  write(path("LEER.AR_"), szddHeader(0));
  EXPECT_EQ(copyFile(path("LEER.AR_"), path("Leer.ARD")), 0);
  EXPECT_TRUE(fs::exists(path("Leer.ARD")));
  EXPECT_EQ(fs::file_size(path("Leer.ARD")), 0u);
}

TEST_F(CopyFile, AnExactCopyNeverExpands) {
  // A record file whose first bytes read like the LZ header is still a record file.
  const std::string compressed = szddCompress(recordLikeData(3));
  write(path("Kunden.ARD"), compressed);
  // Without a mode argument copyFile would expand this content; with Exact the result is the
  // packed size.
  EXPECT_EQ(copyFile(path("Kunden.ARD"), path("Kopie.ARD"), CopyMode::Exact),
            static_cast<std::int32_t>(compressed.size()));
  EXPECT_TRUE(read(path("Kopie.ARD")) == compressed);
}

// A damaged compressed source gives a negative result and leaves the target as it was, so
// that a backup never reports success on it.
TEST_F(CopyFile, DamagedCompressedSourceFailsAndKeepsTheTarget) {
  const std::string data = recordLikeData(300);
  const std::string compressed = szddCompress(data);
  // The header is 14 bytes long, so substr(14) is the packed data alone, joined to a header with
  // another claim. A size one too high fails just as one too low does. 0x80000000 is one more than
  // the largest std::int32_t, the type that carries the byte count. "\xFF" and "abc" are separate
  // literals because a, b and c are hex digits and would be drawn into the escape.
  const struct {
    const char* what;
    std::string source;
  } cases[] = {
      {"cut in the middle", compressed.substr(0, compressed.size() / 2)},
      {"cut by one byte", compressed.substr(0, compressed.size() - 1)},
      {"header claims more", szddHeader(static_cast<std::uint32_t>(data.size() + 1)) +
                                 compressed.substr(14)},
      {"header claims less", szddHeader(static_cast<std::uint32_t>(data.size() - 1)) +
                                 compressed.substr(14)},
      {"garbage after the data", compressed + "garbage"},
      {"magic and a short header", szddHeader(100).substr(0, 10)},
      {"unknown method", szddHeader(3, 'B') + "\xFF" "abc"},
      {"header claims 2 GiB", szddHeader(0x80000000u) + compressed.substr(14)},
  };
  for (const auto& c : cases) {
    write(path("Lager.AR_"), c.source);
    write(path("Lager.ARD"), "previous content");
    EXPECT_LT(copyFile(path("Lager.AR_"), path("Lager.ARD")), 0) << c.what;
    EXPECT_EQ(read(path("Lager.ARD")), "previous content") << c.what;
    EXPECT_EQ(names(), (std::set<std::string>{"Lager.AR_", "Lager.ARD"})) << c.what;
  }
  // Without an older target, none is created.
  fs::remove(path("Lager.ARD"));
  write(path("Lager.AR_"), compressed.substr(0, 100));
  EXPECT_LT(copyFile(path("Lager.AR_"), path("Lager.ARD")), 0);
  EXPECT_FALSE(fs::exists(path("Lager.ARD")));
}

TEST_F(CopyFile, UnwritableTargetOrUnreadableSourceIsAnError) {
  write(path("Kunden.ARD"), "record");
  fs::create_directory(path("Sicherung"));

  EXPECT_LT(copyFile(path("Kunden.ARD"), path("fehlt") / "Kunden.ARD"), 0);
  EXPECT_LT(copyFile(path("Kunden.ARD"), path("Sicherung")), 0); // a directory is no file
  EXPECT_TRUE(fs::is_directory(path("Sicherung")));
  // A directory exists but cannot be read as a file, so the result is negative and not the 0 of a
  // missing source.
  EXPECT_LT(copyFile(path("Sicherung"), path("Kunden.BAK")), 0);
  EXPECT_EQ(names(), (std::set<std::string>{"Kunden.ARD", "Sicherung"}));
}

TEST_F(CopyFile, RefusesAPlainSourceOfTwoGibibytes) {
  // Sparse: no disk space used, and the size is refused before anything is read.
  {
    const int fd = ::open(path("Positionen.ARD").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // 2^31 = 2147483648 is one more than a std::int32_t result can hold. off_t{1} is there because
    // the value does not fit an int either.
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 31), 0);
    ::close(fd);
  }
  EXPECT_LT(copyFile(path("Positionen.ARD"), path("Positionen.BAK")), 0);
  EXPECT_FALSE(fs::exists(path("Positionen.BAK")));
}

} // namespace
} // namespace bilvano
