/*
 * Ties each caption of the three dialogs to the member that holds its value, by way of accessors
 * that take a parameter struct and return a reference into it. The tables hold no values
 * themselves, so one table serves whichever struct the caller passes, for reading and for writing.
 * Each table is built on the first call of its function and handed out by const reference from
 * then on. The functions at the end turn captions into option names and base lines into text and
 * back.
 */
#include "indexing/indexing_fields.h"

#include <cctype>

#include "app/answers.h"
#include "text/numbers.h"

namespace difral::indexing {

namespace {

// Makes a row with a single text box. The lambda captures a pointer to member, not an object, so
// it stays valid whatever happens to a particular struct. The caption is kept as a string_view and
// must therefore point to text that outlives the table, as the literals below do.
template <typename Params>
Field<Params> text(std::string_view caption, std::string Params::*member) {
  return {caption, [member](Params& p) -> std::string& { return p.*member; }};
}

// One caption with two boxes: the minimum goes to `text` and the maximum to `text2`, in that
// order.
template <typename Params>
Field<Params> range(std::string_view caption, std::string Params::*min, std::string Params::*max) {
  return {caption, [min](Params& p) -> std::string& { return p.*min; },
          [max](Params& p) -> std::string& { return p.*max; }};
}

template <typename Params>
Field<Params> check(std::string_view caption, bool Params::*member) {
  // The two empty initialisers leave `text` and `text2` without a target. Calling an empty
  // std::function throws, so code that walks a table has to test which accessor is set before
  // using it.
  return {caption, {}, {}, [member](Params& p) -> bool& { return p.*member; }};
}

// A pointer to member cannot name a single array element, so the index is captured instead. It
// must be a valid position in `tests`.
Field<DicvolParams> test(std::string_view caption, std::size_t i) {
  return {caption, {}, {}, [i](DicvolParams& p) -> bool& { return p.tests[i]; }};
}

// The index follows ItoParams::symmetry: 0 orthorhombic, 1 monoclinic, 2 triclinic. makeItoFile
// writes the flags in that same order.
Field<ItoParams> symmetry(std::string_view caption, std::size_t i) {
  return {caption, {}, {}, [i](ItoParams& p) -> bool& { return p.symmetry[i]; }};
}

constexpr std::string_view kLinesSentTip = "all, or the number of lines to send";

}  // namespace

const std::vector<Field<DicvolParams>>& dicvolFields() {
  using P = DicvolParams;
  // A local static is initialised once, even when several threads make the first call together,
  // and the lambda lets the tips be set before the vector becomes const.
  static const std::vector<Field<P>> fields = [] {
    std::vector<Field<P>> f = {test("test cubic", 0),
                               test("test tetragonal", 1),
                               test("test hexagonal", 2),
                               test("test orthorombic", 3),
                               test("test monoclinic", 4),
                               test("test triclinic", 5),
                               text("A max", &P::aMax),
                               text("B max", &P::bMax),
                               text("C max", &P::cMax),
                               range("beta range", &P::betaMin, &P::betaMax),
                               range("volume range", &P::volumeMin, &P::volumeMax),
                               text("EPS", &P::eps),
                               text("Mol. weight", &P::molWeight),
                               text("Density", &P::density),
                               text("+/-", &P::densityError),
                               text("min F Merit", &P::minFMerit),
                               text("lines sent", &P::linesSent)};
    // Row 14, counted from 0, is "+/-": six tests, three cell edges, two ranges, then EPS, weight
    // and density come before it. A row added or removed above it shifts this index.
    f[14].tip = "the error of the density";
    // "+/-" has no letter or digit, so optionName would return an empty string for it; the row
    // needs a name of its own.
    f[14].option = "density-error";
    // Relies on "lines sent" being the last row; a new field has to go in before it.
    f.back().tip = kLinesSentTip;
    return f;
  }();
  return fields;
}

const std::vector<Field<ItoParams>>& itoFields() {
  using P = ItoParams;
  static const std::vector<Field<P>> fields = [] {
    std::vector<Field<P>> f = {symmetry("check orthorombic", 0),
                               symmetry("check monoclinic", 1),
                               symmetry("check triclinic", 2),
                               text("Number of solutions to print", &P::solutions),
                               check("test output", &P::testOutput),
                               check("Zero error check", &P::zeroError),
                               text("2dimensional range search", &P::range2d),
                               text("3 dimensional range search", &P::range3d),
                               text("Mol. weight", &P::molWeight),
                               text("Measured density", &P::density),
                               text("Minim F of M to print", &P::minFOM),
                               text("Tolerance on obs/calc. lines", &P::tolerance),
                               text("Minim nr. of indexed lines", &P::minIndexed),
                               text("lines sent", &P::linesSent)};
    // As in the DICVOL table, "lines sent" has to stay last to receive this tip.
    f.back().tip = kLinesSentTip;
    return f;
  }();
  return fields;
}

const std::vector<Field<TreorParams>>& treorFields() {
  using P = TreorParams;
  static const std::vector<Field<P>> fields = [] {
    // The blank at the end of the second caption does not reach the option name, which comes out
    // as "tetragonal-hexagonal".
    std::vector<Field<P>> f = {check("cubic", &P::cubic),
                               check("tetragonal / hexagonal ", &P::tetragonal),
                               check("orthorhombic", &P::orthorhombic),
                               check("monoclinic", &P::monoclinic),
                               check("triclinic", &P::triclinic),
                               text("use lines", &P::useLines),
                               text("lines for lst. sq. (IQ)", &P::iq),
                               text("maximum cell edge", &P::maxCellEdge),
                               text("maximum volume", &P::maxVolume),
                               text("max beta cell (MONO)", &P::mono),
                               text("minimum Figure of Merit", &P::minMerit),
                               text("tolerance in D1", &P::d1),
                               text("tolerance in D2", &P::d2),
                               text("tolerance in SSQTL", &P::ssqtl),
                               text("max. number of not indexable lines", &P::nix),
                               check("Refine trial sets (monogam)", &P::monogam),
                               check("print cells for refinement (LIST)", &P::list),
                               check("short axis test (SHORT)", &P::shortAxis),
                               check("adjust by higher order lines (IDIV)", &P::idiv),
                               text("select base lines for monoclinic (Monoset)", &P::monoset),
                               text("select base lines (SELECT)", &P::select),
                               text("molecular weight", &P::molWeight),
                               text("measured density", &P::density),
                               text("density tolerance (EDENS)", &P::densityTolerance),
                               text("lines sent", &P::linesSent)};
    // Row 3 is "monoclinic", whose check box makeTreorFile does not consult, hence the tip. The
    // index moves if a row is put in before it.
    f[3].tip = "The monoclinic limits are always written; TREOR90's MONO governs that search.";
    f.back().tip = kLinesSentTip;
    return f;
  }();
  return fields;
}

// Rows 0 and 1 are the single sets of the cubic and the tetragonal / hexagonal search, rows 2 to 4
// the orthorhombic sets and rows 5 to 8 the monoclinic ones. Like the fields, each row reaches its
// set through an accessor on the struct passed in.
const std::vector<BaseLineRow>& treorBaseLines() {
  static const std::vector<BaseLineRow> rows = [] {
    std::vector<BaseLineRow> r = {
        {"cubic base line", [](TreorParams& p) -> BaseLine& { return p.cubicSet; }},
        {"tetragonal / hexagonal base line",
         [](TreorParams& p) -> BaseLine& { return p.tetragonalSet; }}};
    static const char* ortho[] = {"orthorhombic base line 1", "orthorhombic base line 2",
                                  "orthorhombic base line 3"};
    static const char* mono[] = {"monoclinic base line 1", "monoclinic base line 2",
                                 "monoclinic base line 3", "monoclinic base line 4"};
    // `i` is captured by value, so each row keeps its own index after the loop has ended.
    for (std::size_t i = 0; i < 3; ++i)
      r.push_back({ortho[i], [i](TreorParams& p) -> BaseLine& { return p.orthorhombicSets[i]; }});
    for (std::size_t i = 0; i < 4; ++i)
      r.push_back({mono[i], [i](TreorParams& p) -> BaseLine& { return p.monoclinicSets[i]; }});
    return r;
  }();
  return rows;
}

// A run of other characters is only remembered in `gap`, and its hyphen is written when the next
// letter or digit arrives. So nothing is added at either end: "lines for lst. sq. (IQ)" becomes
// "lines-for-lst-sq-iq", with one hyphen for the run ". (" and none for the closing bracket.
std::string optionName(std::string_view caption) {
  std::string name;
  bool gap = false;
  for (char c : caption) {
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap && !name.empty()) name += '-';
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}

// Writes the four parts in the order and with the commas that parseBaseLine expects.
std::string baseLineText(const BaseLine& s) {
  return text::plainNumber(s.h) + "," + text::plainNumber(s.k) + "," + text::plainNumber(s.l) +
         "," + text::plainNumber(s.sum);
}

// Collects the four parts in `values` and assigns `set` only after the last one has passed, so a
// false return leaves the caller's base line as it was.
bool parseBaseLine(std::string_view input, BaseLine& set) {
  int values[4];
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = input.find(',', start);
    // The first three parts must end at a comma and the fourth must not: "1,2,3" fails at the
    // third part and "1,2,3,4,5" at the fourth.
    if ((i < 3) != (comma != std::string_view::npos)) return false;
    const std::string_view part = input.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    double v = 0;
    // The limits are those of a signed 16-bit integer. Testing them before the rounding keeps the
    // cast to int in range.
    if (!text::parseNumber(part, v) || v < -32768 || v > 32767) return false;
    values[i] = static_cast<int>(roundWhole(v));
    // After the fourth part `comma` is npos and the sum wraps to 0, which does no harm because the
    // loop ends there.
    start = comma + 1;
  }
  set = {values[0], values[1], values[2], values[3]};
  return true;
}

}  // namespace difral::indexing
