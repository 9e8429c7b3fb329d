/*
 * Splits a dialog filter string at its bars and pairs the parts up. A last part without a partner
 * is dropped: "a|b|c" gives one filter.
 */
#include "app/ui.h"

namespace difral {

std::vector<FileFilter> parseFilterList(std::string_view list) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= lets a closing bar yield an empty last part.
  while (start <= list.size()) {
    const std::size_t bar = list.find('|', start);
    const std::size_t end = bar == std::string_view::npos ? list.size() : bar;
    parts.emplace_back(list.substr(start, end - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  std::vector<FileFilter> filters;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) filters.push_back({parts[i], parts[i + 1]});
  return filters;
}

}  // namespace difral
