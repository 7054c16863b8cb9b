/*
 * Turns errno values into failures with a number and a German description, and keeps each
 * description in two encodings: UTF-8 for what(), Windows-1252 for description().
 */
#include "base/failure.h"

#include <cerrno>

#include "base/cp1252.h"

namespace bilvano {

// The base class is initialised before the members, so description is converted while it still
// holds its text and moved only afterwards.
Failure::Failure(FailureNumber number, std::string description)
    : std::runtime_error(utf8FromCp1252(description)), number_(number),
      description_(std::move(description)) {}

Failure fileFailure(int error, const std::string& what, const std::string& path) {
  // An errno without a case of its own keeps this number.
  FailureNumber number = FailureNumber::DeviceIo;
  std::string reason;
  switch (error) {
  case ENOENT:
    number = FailureNumber::FileNotFound;
    reason = cp1252("Datei nicht gefunden");
    break;
  case ENOTDIR:
    number = FailureNumber::PathNotFound;
    reason = cp1252("Pfad nicht gefunden");
    break;
  case EACCES:
  case EPERM:
  case EROFS:
    number = FailureNumber::PermissionDenied;
    reason = cp1252("Zugriff verweigert");
    break;
  case ENOSPC:
  case EDQUOT:
    number = FailureNumber::DiskFull;
    reason = cp1252("Datenträger voll");
    break;
  case ENAMETOOLONG:
    number = FailureNumber::BadFileName;
    reason = cp1252("Dateiname ungültig");
    break;
  default:
    reason = cp1252("Ein-/Ausgabefehler");
    break;
  }
  return Failure(number, reason + " (" + what + " " + path + ")");
}

} // namespace bilvano
