#include "text/print_line.h"

namespace difral::text {

PrintLine& PrintLine::zone() {
  const std::size_t column = text_.size() + 1;  // where the next character would go
  const std::size_t next = (column - 1) / 14 * 14 + 15;
  text_.append(next - column, ' ');
  return *this;
}

}  // namespace difral::text
