/*
 * Cuts the clock text into numbers at fixed positions and puts such numbers together again as
 * header text.
 */
#include "pattern/date_fields.h"

#include <charconv>
#include <string_view>

#include "text/clock.h"

namespace difral {

namespace {

// Gives 0 when the text ends before the field does or the field does not start with a number.
int field(std::string_view text, std::size_t pos, std::size_t len) {
  int value = 0;
  if (pos + len <= text.size()) std::from_chars(text.data() + pos, text.data() + pos + len, value);
  return value;
}

}  // namespace

std::string twoDigits(int value) {
  // 2026 gives "26" and 5 gives "05".
  std::string s = std::to_string(value % 100);
  return s.size() < 2 ? "0" + s : s;
}

DateFields currentDateFields() {
  // The clock text is "yyyy-mm-dd hh:mm:ss".
  const std::string t = text::now();
  return {field(t, 0, 4),  field(t, 5, 2),  field(t, 8, 2),
          field(t, 11, 2), field(t, 14, 2), field(t, 17, 2)};
}

std::string headerDateTime(const DateFields& w) {
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The range test keeps the index inside the table; a month of 0, which field gives for
  // unreadable text, prints as "Jan".
  const std::string_view month = w.month >= 1 && w.month <= 12 ? kMonths[w.month - 1] : "Jan";
  return twoDigits(w.day) + "-" + std::string(month) + "-" + std::to_string(w.year) + " " +
         twoDigits(w.hour) + ":" + twoDigits(w.minute) + ":" + twoDigits(w.second);
}

}  // namespace difral
