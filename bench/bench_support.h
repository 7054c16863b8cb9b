#pragma once
// What the benchmarks against SQLite share: the read floor, the best of several runs, and
// SQLite calls that end the benchmark with the reason when they fail.
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace bilvano::bench {

// The floor: the file's bytes read once into memory, nothing else.
inline void readOnce(const std::filesystem::path& path) {
  static std::string buffer;
  const int fd = ::open(path.c_str(), O_RDONLY);
  buffer.resize(std::filesystem::file_size(path));
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = ::read(fd, buffer.data() + done, buffer.size() - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
}

// The best of `runs` runs, in milliseconds; `prepare` runs before each, untimed.
inline double bestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

inline double bestOf(int runs, const std::function<void()>& work) { return bestOf(runs, [] {}, work); }

inline void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "SQLite (%s): %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
  }
}

inline void exec(sqlite3* db, const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); }

} // namespace bilvano::bench
