#pragma once
// Letter case of the ASCII letters, as the keywords of the file formats compare: other bytes
// (digits, punctuation, bytes of other code pages) stay as they are.
#include <string>
#include <string_view>

namespace difral::text {

std::string lower(std::string_view text);
std::string upper(std::string_view text);

}  // namespace difral::text
