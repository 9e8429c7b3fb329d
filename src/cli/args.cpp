/*
 * Sorts the command's words into valued options, switches and positional words in one pass of the
 * constructor; the other methods only read the result. Options are stored both by name and in the
 * order given. value, number and whole build on each other: a missing option gives nothing at each
 * level, and a bad number throws UsageError.
 */
#include "cli/args.h"

#include <cmath>

#include "text/numbers.h"

namespace difral::cli {

Args::Args(const std::vector<std::string>& words, const std::set<std::string>& valued,
           const std::set<std::string>& flags) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // A bare "--" and words with a single dash count as positional.
    if (w.size() > 2 && w.rfind("--", 0) == 0) {
      const std::string name = w.substr(2);
      if (valued.count(name)) {
        if (i + 1 >= words.size()) throw UsageError("--" + name + " needs a value");
        // The next word is taken whatever it looks like, so a negative number can be a value.
        values_.emplace(name, words[++i]);
        ordered_.emplace_back(name, words[i]);
      } else if (flags.count(name)) {
        flags_.insert(name);
        ordered_.emplace_back(name, "");
      } else {
        throw UsageError("unknown option " + w);
      }
    } else {
      positional_.push_back(w);
    }
  }
}

std::optional<std::string> Args::value(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Args::values(const std::string& name) const {
  std::vector<std::string> out;
  for (const auto& [key, v] : ordered_)
    if (key == name) out.push_back(v);
  return out;
}

std::optional<double> Args::number(const std::string& name) const {
  auto v = value(name);
  if (!v) return std::nullopt;
  double d = 0;
  if (!text::parseNumber(*v, d) || !std::isfinite(d))
    throw UsageError("--" + name + " is not a number: " + *v);
  return d;
}

std::optional<long> Args::whole(const std::string& name, long lowest, long highest) const {
  const auto d = number(name);
  if (!d) return std::nullopt;
  const double rounded = std::nearbyint(*d);
  // The range is tested after rounding and before the cast: with a highest of 10, 10.4 passes as
  // 10 and 10.6 is refused.
  if (!(rounded >= static_cast<double>(lowest) && rounded <= static_cast<double>(highest)))
    throw UsageError("--" + name + " takes a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ": " + *value(name));
  return static_cast<long>(rounded);
}

}  // namespace difral::cli
