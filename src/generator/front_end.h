// The front end of mirlix: command line, input file, the listing's header and the card deck,
// and the run of the two later stages.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mirlix {

// The job name: the first 80 characters of the first argument, blanks removed, A-Z lower-cased.
std::string jobName(const std::vector<std::string>& arguments);

// The five input lines as read.
struct JobInput {
  std::string title;  // 80 characters
  float lambda = 0;
  std::string symbol;  // 36 characters
  std::array<float, 6> cell{};
  float twoThetaLimit = 0;
};

// The direct cell a lengths-and-angles set of six stands for: itself, or, when its first
// number is below 1, the cell of the reciprocal quadratic form it holds.
std::array<float, 6> displayedCell(const std::array<float, 6>& numbers);

// Header lines 4 and 5 of the listing.
std::string cellLine(const std::array<float, 6>& cell);
std::string angleLine(const std::array<float, 6>& cell);

// The seven cards of the deck, without line ends.
std::vector<std::string> deckCards(const JobInput& input);

// What `mirlix --help` prints.
inline constexpr std::string_view kMirlixUsage =
    "usage: mirlix JOB\n"
    "Reads JOB.in from the current folder (title, wavelength, space-group symbol, cell, 2-theta\n"
    "limit, one to a line) and writes the reflections the space group allows to JOB.out.\n";

// Exit statuses: the two immediate stops are failures; a job whose input or stages fail still
// ends with 0, its listing holding only the header.
inline constexpr int kBadCommandLine = 2, kCannotOpenFile = 1;

// The whole program; `folder` stands for the current directory. Returns the exit status (1
// also when the listing could not be written whole).
int runMirlix(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
              std::ostream& console, std::ostream& errors);

}  // namespace mirlix
