#pragma once
// An operation turning down one of its parameters. It carries the text of the message the
// window command shows for it (OK button, the short title), or no text where the command ends
// without a word; difral2-cli prints the text as the reason of its failure.
#include <stdexcept>
#include <string>

namespace difral {

struct Refusal : std::runtime_error {
  explicit Refusal(const std::string& message = {}) : std::runtime_error(message) {}
  bool silent() const { return what()[0] == '\0'; }
};

}  // namespace difral
