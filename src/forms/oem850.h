#pragma once
// Windows-1252 <-> the DOS code page 850, for export files meant for DOS programs.
// Every character that 850 holds keeps its identity; the few Windows-1252 characters it
// lacks (typographic quotes, dashes, the euro sign, ...) get their nearest look-alike.
#include <string>
#include <string_view>

namespace bilvano {

char oemFromAnsi(char cp1252Byte);
std::string oemFromAnsi(std::string_view cp1252Text);

// The reverse, for DOS files read in: box-drawing and block characters become "+", "-",
// "|" and "#".
char ansiFromOem(char cp850Byte);
std::string ansiFromOem(std::string_view cp850Text);

} // namespace bilvano
