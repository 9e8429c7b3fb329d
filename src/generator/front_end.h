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

// The whole program; `folder` stands for the current directory. Always returns 0.
int runMirlix(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
              std::ostream& console, std::ostream& errors);

}  // namespace mirlix
