/*
 * Takes the point count, start and step from a BANK line by field position, after cutting the line
 * at its blanks, and works out the end from those three.
 */
#include "pattern/gsas_bank.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "text/numbers.h"

namespace difral {

std::string removeSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out.push_back(c);
  return out;
}

BankLine parseBankLine(std::string_view line) {
  const std::string collapsed = removeSpaces(line);
  std::vector<std::string_view> fields;
  std::string_view rest = collapsed;
  while (!rest.empty()) {
    const auto blank = rest.find(' ');
    const auto field = rest.substr(0, blank);
    if (!field.empty()) fields.push_back(field);
    if (blank == std::string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  // BANK, bank number, NCHAN, NREC, CONST, BCOEF1, BCOEF2.
  if (fields.size() < 7) throw std::runtime_error("The BANK line has too few fields.");
  BankLine bank;
  const double count = text::leadingNumber(fields[2]);
  // Written as a negated comparison so that a NaN count is refused too, before the cast to long.
  if (!(std::fabs(count) < 1e15)) throw std::runtime_error("Overflow");
  bank.nPoints = static_cast<long>(std::nearbyint(count));
  bank.xStart = text::leadingNumber(fields[5]) / 100;
  bank.xStep = text::leadingNumber(fields[6]) / 100;
  // Both ends are points, hence one step fewer than points: 4001 points from 10 in steps of 0.02
  // end at 90.
  bank.xEnd = bank.xStart + bank.xStep * static_cast<double>(bank.nPoints - 1);
  return bank;
}

}  // namespace difral
