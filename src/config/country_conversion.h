#pragma once
// The country field of the customer form comes and goes with the switch "&Land -
// Eingabefeld". Customers entered without it carry the country in front of the postal
// code ("D-80331"); turning the field on moves that prefix into the country field
// (`LAND`), turning it off puts it back in front of the postal code (`PLZ`).
#include <cstdint>
#include <string>
#include <string_view>

namespace bilvano {

class Desktop;
class RecordStore;
class SingleUserLock;

struct CountryAndPostalCode {
  std::string country;
  std::string postalCode;
  friend bool operator==(const CountryAndPostalCode&, const CountryAndPostalCode&) = default;
};

// Turning the field on: the trailing digits of the trimmed postal code stay the postal
// code, what stands before them becomes the country (trimmed, one trailing "-" dropped).
// "D-80331" -> "D" / "80331"; "80331" -> "" / "80331"; "A-1010" -> "A" / "1010".
CountryAndPostalCode splitPostalCode(std::string_view postalCode);

// Turning the field off: a country that is not blank goes in front of the postal code
// with a "-" ("A", "1010" -> "A-1010"); otherwise the postal code stays as it is. The
// result is cut to the 10 characters of the postal-code field.
std::string joinPostalCode(std::string_view country, std::string_view postalCode);

// Converts every record of "\Kunden.ARD" whose number is not "**gelöscht**", in place
// (the country field itself is left alone when turning off). The caller holds the
// single-user lock. Returns how many records changed. Throws Failure; records converted
// before a failure stay converted.
std::int64_t convertCustomerFile(RecordStore& store, bool countryFieldOn);

// Records in "\Kunden.ARD", deleted ones included; 0 when the file does not exist (it is
// not created). Throws Failure.
std::int64_t customerRecordCount(RecordStore& store);

struct CountryFieldConversion {
  bool locked = false;         // another program holds the lock (message 62 shown)
  bool asked = false;          // message 59 was asked
  bool declined = false;       // ... and answered "Nein"
  std::int64_t converted = 0;  // records changed
};

// What switching the country field does to the customer file, as "&OK" of the input
// forms does it: under the single-user lock (taken here unless it is held already), if
// the customer file of the program directory holds a record, message 59 is asked unless
// `confirmed`, and on "Ja" the file is converted with the busy pointer. The switch itself
// is the caller's to store. Throws Failure.
CountryFieldConversion convertForCountryField(Desktop& desktop, SingleUserLock& lock,
                                              const std::string& programDirectory,
                                              bool countryFieldOn, bool confirmed);

} // namespace bilvano
