#pragma once
// A small option parser: "--name value" options, "--flag" switches and positional words.
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace difral::cli {

// The largest whole number the window's answers and fields hold (roundWhole's range).
inline constexpr long kWholeLimit = std::numeric_limits<int>::max();

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Args {
 public:
  // `valued` names the options that take a value, `flags` the switches; anything else starting
  // with "--" is a usage error.
  Args(const std::vector<std::string>& words, const std::set<std::string>& valued,
       const std::set<std::string>& flags);

  std::optional<std::string> value(const std::string& name) const;
  // All values of an option given several times, in order.
  std::vector<std::string> values(const std::string& name) const;
  bool flag(const std::string& name) const { return flags_.count(name) > 0; }
  const std::vector<std::string>& positional() const { return positional_; }
  // The options and switches in the order given, for commands whose steps run in that order.
  const std::vector<std::pair<std::string, std::string>>& ordered() const { return ordered_; }

  // A number option; throws UsageError when it is not a finite number.
  std::optional<double> number(const std::string& name) const;
  // A whole-number option: the number rounded to the nearest (halves to even); throws
  // UsageError when it is not a finite number or its rounded value lies outside lowest..highest.
  std::optional<long> whole(const std::string& name, long lowest, long highest) const;

 private:
  std::multimap<std::string, std::string> values_;
  std::set<std::string> flags_;
  std::vector<std::string> positional_;
  std::vector<std::pair<std::string, std::string>> ordered_;
};

}  // namespace difral::cli
