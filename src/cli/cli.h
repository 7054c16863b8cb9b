#pragma once
// bilvano-cli: the program's logic without windows, for scripts, cron jobs and tests.
// Exit status: 0 done, 1 failure, 2 bad input, 3 another workstation holds the lock.
#include <iosfwd>
#include <string>
#include <vector>

namespace bilvano {
class ChartPictures;
class RenderTargets;
} // namespace bilvano

namespace bilvano::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitLocked = 3;

// arguments: everything after the program name. renderTargets: the print devices for PDF
// and PNG output (fill --pdf, --png); chartPictures: the charts as PNG (statistics --png);
// without them those outputs are refused.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        RenderTargets* renderTargets = nullptr, ChartPictures* chartPictures = nullptr);

} // namespace bilvano::cli
