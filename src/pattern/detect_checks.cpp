#include "pattern/detect_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "text/lines.h"
#include "text/numbers.h"

namespace difral {

namespace {

// The lines of the head; the last one is dropped when the head was cut in the middle of it.
std::vector<std::string_view> headLines(std::string_view head, std::size_t most = 64) {
  std::vector<std::string_view> lines;
  text::LineCursor cursor(head);
  while (!cursor.atEnd() && lines.size() < most) lines.push_back(cursor.next());
  return lines;
}

bool binary(std::string_view head) { return head.find('\0') != std::string_view::npos; }

bool separator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The words of a line, split at blanks, tabs and commas.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> list;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && separator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !separator(line[i])) ++i;
    if (start < i) list.push_back(line.substr(start, i - start));
  }
  return list;
}

}  // namespace

std::vector<double> leadingNumbers(std::string_view line) {
  std::vector<double> numbers;
  for (auto word : words(line)) {
    double value = 0;
    if (!text::parseNumber(word, value)) break;
    numbers.push_back(value);
  }
  return numbers;
}

bool commentLine(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  return first != std::string_view::npos &&
         (line[first] == '#' || line[first] == '!' || line[first] == ';');
}

namespace {

bool allNumbers(std::string_view line) {
  const auto all = words(line);
  return !all.empty() && leadingNumbers(line).size() == all.size();
}

// Start, step and end of a scan: the step positive and the range a whole number of steps.
bool scanRange(double start, double step, double end) {
  if (!(step > 0) || !(end > start)) return false;
  const double steps = (end - start) / step;
  return steps >= 1 && steps < 1e8 && std::abs(steps - std::round(steps)) < 0.02;
}

}  // namespace

bool looksLikeScintag(std::string_view head) {
  const auto lines = headLines(head, 8);
  if (lines.size() < 8 || binary(head) || allNumbers(lines[0])) return false;
  const auto range = leadingNumbers(lines[1]);
  const auto count = leadingNumbers(lines[2]);
  if (range.size() < 3 || count.empty()) return false;
  return scanRange(range[0], range[2], range[1]) &&
         std::abs((range[1] - range[0]) / range[2] + 1 - count[0]) < 1.5;
}

// One header line of start, step and end; the values follow, eight a line (DBWS) or ten (LHPM).
int valuesAfterRangeLine(std::string_view head) {
  const auto lines = headLines(head, 3);
  if (lines.size() < 2 || binary(head)) return 0;
  const auto range = leadingNumbers(lines[0]);
  if (range.size() < 3 || !scanRange(range[0], range[1], range[2]) || !allNumbers(lines[1]))
    return 0;
  return static_cast<int>(words(lines[1]).size());
}

bool looksLikeDbws(std::string_view head) {
  const int values = valuesAfterRangeLine(head);
  return values > 0 && values <= 8;
}

bool looksLikeLhpm(std::string_view head) { return valuesAfterRangeLine(head) == 10; }

bool looksLikeRiet7(std::string_view head) {
  const auto lines = headLines(head, 8);
  if (lines.size() < 3 || binary(head) || !leadingNumbers(lines[0]).empty()) return false;
  for (std::size_t i = 1; i < std::min<std::size_t>(lines.size() - 1, 6); ++i) {
    const auto range = leadingNumbers(lines[i]);
    if (range.size() >= 3 && scanRange(range[0], range[1], range[2]))
      return allNumbers(lines[i + 1]);
  }
  return false;
}

ColumnShape columnShape(std::string_view head) {
  if (binary(head)) return {};
  auto lines = headLines(head, head.size());
  // A head cut short may end in half a line.
  if (head.size() >= 4096 && !lines.empty()) lines.pop_back();
  std::size_t columns = 0, numeric = 0;
  bool textLines = false;
  for (const auto line : lines) {
    if (text::isBlank(line)) continue;
    if (commentLine(line)) {
      textLines = true;
      continue;
    }
    if (!allNumbers(line)) {
      if (numeric > 0) return {};  // text among the numbers
      textLines = true;            // a header line
      continue;
    }
    const std::size_t n = words(line).size();
    if (columns == 0) columns = n;
    if (n != columns) return {};
    ++numeric;
  }
  if (numeric < 2 || columns > 3) return {};
  return {static_cast<int>(columns), textLines};
}

}  // namespace difral
