/*
 * Builds the TREOR90 input as text: the title, the observed values, an empty line, then keyword
 * assignments closed by "END*". Unlike the ITO file it is not laid out in columns, so numbers go
 * out at their natural length. Fields that must be whole numbers are read and checked before the
 * first line is built, while the others are read leniently and fall back to 0. Nothing is written
 * to disk here.
 */
#include "indexing/treor.h"

#include <cmath>

#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::indexing {

namespace {

// Passes on only the leading number of the field, so other typed text cannot reach the file
// through it.
std::string number(std::string_view field) { return text::plainNumber(fieldValue(field)); }
std::string flag(bool on) { return on ? "1" : "0"; }

// The keyword names come from the caller because they differ by crystal system. With "OH1", "OK1",
// "OL1", "OS1" and a set of 1, 2, 3, 4 the result is "OH1=1, OK1=2, OL1=3, OS1=4, ".
std::string baseLine(std::string_view h, std::string_view k, std::string_view l, std::string_view s,
                     const BaseLine& set) {
  return std::string(h) + "=" + text::plainNumber(set.h) + ", " + std::string(k) + "=" +
         text::plainNumber(set.k) + ", " + std::string(l) + "=" + text::plainNumber(set.l) + ", " +
         std::string(s) + "=" + text::plainNumber(set.sum) + ", ";
}

}  // namespace

void fitTreorToLines(TreorParams& params, long lines) {
  // With 6 lines or fewer both fields keep what they hold. With 20 lines "use lines" becomes 20
  // and IQ 17.
  if (lines <= 6) return;
  params.useLines = text::plainNumber(lines);
  params.iq = text::plainNumber(lines - 3);
}

InputFile makeTreorFile(const TreorParams& p, const RunData& run,
                        std::optional<std::string_view> folder) {
  // Comes before the data-type test, so an empty grid is reported first even when the data are
  // energies; makeItoFile tests in the opposite order.
  const long available = availableLines(run, folder);
  int choice = 0;
  // The header's first character decides: "d /A" gives 4, "2 theta" 3 and "theta" 2. Theta data
  // are accepted here, though ITO refuses them.
  switch (dataKind(run.peaks)) {
    case 'd':
      choice = 4;
      break;
    case '2':
      choice = 3;
      break;
    case 't':
      choice = 2;
      break;
    case 'E':
    case 'e':
      throw Refusal(
          "The data are as ENERGY. TREOR90 does not accept energy values as input. Go in the "
          "DifralCell routine and convert them to d or 2theta. Use Data/Change data To: command.");
    default:
      break;
  }
  const long n = linesToSend(p.linesSent, available);
  // MONO is copied as typed, so anything but a number could add keywords of its own.
  double mono = 0;
  if (!text::parseNumber(p.mono, mono))
    throw Refusal("The field \"max beta cell (MONO)\" must hold a number.");
  // These four throw on text that is no number, and their order decides which message the user
  // sees when several are bad.
  const long use = wholeField(p.useLines, "use lines");
  const long iq = wholeField(p.iq, "lines for lst. sq. (IQ)");
  const long select = wholeField(p.select, "select base lines (SELECT)");
  const long nix = wholeField(p.nix, "max. number of not indexable lines");

  std::vector<std::string> lines{firstLineText(run.title)};
  for (long i = 0; i < n; ++i)
    lines.push_back(text::formatPattern(run.peaks.values[static_cast<std::size_t>(i)], "##0.0000"));
  // Separates the values from the keywords. It survives only because the file is joined with
  // text::crlfText, not asciiFileText.
  lines.push_back("");
  lines.push_back("CHOICE=" + text::plainNumber(choice) + ",");
  // A search that is switched off is written as a sum limit of 0 in place of its base line; the
  // tetragonal and orthorhombic lines follow the same scheme.
  lines.push_back(p.cubic ? baseLine("KH", "KK", "KL", "KS", p.cubicSet) : "KS=0,");
  lines.push_back(p.tetragonal ? baseLine("THH", "THK", "THL", "THS", p.tetragonalSet) : "THS=0,");
  if (p.orthorhombic) {
    for (int i = 0; i < 3; ++i) {
      // The sets are counted from 0 in the array but the keywords from 1, so set 0 goes out as
      // OH1, OK1, OL1 and OS1.
      const std::string s = std::to_string(i + 1);
      lines.push_back(baseLine("OH" + s, "OK" + s, "OL" + s, "OS" + s,
                               p.orthorhombicSets[static_cast<std::size_t>(i)]));
    }
  } else {
    lines.push_back("OS1=0,");
  }
  // The monoclinic limits always go out; TREOR90's MONO governs that search.
  for (int i = 0; i < 4; ++i) {
    const std::string s = std::to_string(i + 1);
    lines.push_back(baseLine("MH" + s, "MK" + s, "ML" + s, "MS" + s,
                             p.monoclinicSets[static_cast<std::size_t>(i)]));
  }
  // The reverse of the lines above: a keyword appears only when the search is off, and a checked
  // box adds nothing.
  if (!p.triclinic) lines.push_back("TRIC=0,");
  lines.push_back("MONOSET=" + number(p.monoset) + ", ");
  lines.push_back("MONOGAM=" + flag(p.monogam) + ", ");
  lines.push_back("MONO=" + p.mono + ", ");
  lines.push_back("SHORT=" + flag(p.shortAxis) + ", ");
  lines.push_back("USE=" + text::plainNumber(use) + ", ");
  lines.push_back("IQ=" + text::plainNumber(iq) + ", ");
  lines.push_back("LIST=" + flag(p.list) + ", ");
  // SELECT and NIX were checked above, whereas MERIT is read leniently and goes out as 0 when its
  // field holds no number.
  lines.push_back("SELECT=" + text::plainNumber(select) + ", MERIT=" + number(p.minMerit) +
                  ", NIX=" + text::plainNumber(nix) + ", ");
  lines.push_back("IDIV=" + flag(p.idiv) + ", ");
  // Without WAVE TREOR90 takes Cu K alpha 1; any other wavelength has to be named.
  if (std::fabs(run.wavelength - kTreorDefaultWavelength) > 0.000005)
    lines.push_back("WAVE=" + text::plainNumber(run.wavelength) + " ,");
  lines.push_back("VOL=" + number(p.maxVolume) + ",CEM=" + number(p.maxCellEdge) + ", ");
  lines.push_back("D1=" + number(p.d1) + ",SSQTL=" + number(p.ssqtl) + ",D2=" + number(p.d2) +
                  ", ");
  lines.push_back("DENS=" + number(p.density) + ",EDENS=" + number(p.densityTolerance) +
                  ",MOLW=" + number(p.molWeight) + ", ");
  lines.push_back("END*");
  // The count returned is that of the observed values, not of the lines in the file.
  return {text::crlfText(lines), n};
}

}  // namespace difral::indexing
