/*
 * Builds a reflection line field by field, throwing before an overlong text is appended.
 */
#include "pattern/shelx_line.h"

#include <string_view>

#include "app/refusal.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral {

std::string shelxLine(const ShelxFields& fields) {
  std::string line;
  // A text exactly as wide as its field passes: "-100" fills the four columns of h, while "-1000"
  // is refused.
  auto add = [&](const std::string& text, std::size_t width, std::string_view what) {
    if (text.size() > width)
      throw Refusal("The " + std::string(what) + " " + text + " of reflection " + fields.h + " " +
                    fields.k + " " + fields.l + " does not fit the " +
                    text::plainNumber(static_cast<long>(width)) +
                    " characters of its field in the .hkl file.");
    line += text::rightAlign(text, width);
  };
  // The calls must keep this order, since position alone identifies a field; the widths add up to
  // 32.
  add(fields.h, 4, "h");
  add(fields.k, 4, "k");
  add(fields.l, 4, "l");
  add(fields.fo2, 8, "Fo^2");
  add(fields.sigma, 8, "sigma");
  add(fields.batch, 4, "batch number");
  line += text::kCrLf;
  return line;
}

}  // namespace difral
