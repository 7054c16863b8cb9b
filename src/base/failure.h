#pragma once
// A run-time failure abandons the running command; the command wrapper cleans up and the
// main loop reports it once as message 0 with its number and German description.
#include <stdexcept>
#include <string>

namespace bilvano {

// Failure numbers follow the classic BASIC run-time error numbers that users of the old
// program know from its message 0.
enum class FailureNumber : int {
  BadFileName = 52,
  FileNotFound = 53,
  DeviceIo = 57,
  DiskFull = 61,
  ReadPastEnd = 62,
  PermissionDenied = 70,
  PathAccess = 75,
  PathNotFound = 76,
  Internal = 51,
};

class Failure : public std::runtime_error {
public:
  // description is Windows-1252 text, as everything the logic shows.
  Failure(FailureNumber number, std::string description);
  int number() const { return static_cast<int>(number_); }
  const std::string& description() const { return description_; }

private:
  FailureNumber number_;
  std::string description_;
};

// The failure for an operating-system error (errno) while doing `what` on `path`.
// Both texts are Windows-1252.
Failure fileFailure(int error, const std::string& what, const std::string& path);

} // namespace bilvano
