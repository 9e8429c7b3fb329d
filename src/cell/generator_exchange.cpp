/*
 * Runs the external reflection generator once and reads back its list of reflections. runGenerator
 * leads the exchange: it checks the request and symbol, makes a fresh folder, writes the five
 * input lines, starts the program there and hands the listing's bytes to parseGeneratorListing.
 * The steps are ordered so that a refused request leaves no folder behind. Most failures go
 * through one local helper, which writes the report lines and yields the empty result.
 */
#include "cell/generator_exchange.h"

#include <stdlib.h>

#include <cmath>
#include <system_error>

#include "app/atomic_file.h"
#include "app/report_sink.h"
#include "app/shell.h"
#include "cell/space_group_symbols.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

constexpr std::array<std::string_view, 6> kCellNames = {"a", "b", "c", "alpha", "beta", "gamma"};

// The wavelength as the input file carries it: a blank or a minus, no zero before the point,
// the shortest digits and a trailing blank (" 1.540562 ", " .71073 ").
std::string wavelengthField(double lambda) {
  std::string digits = text::plainNumber(std::fabs(lambda));
  // The match is tested at position 0 only, so "0.71073" loses its zero while "10.5" keeps its
  // own.
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  return (lambda < 0 ? "-" : " ") + digits + " ";
}

std::string limitText(float limit) { return text::NumberPattern("##0.0##").format(limit); }

// The title on one line: control characters would end it or confuse the generator's reader.
std::string titleLine(std::string_view title) {
  std::string out(title);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

std::string joinedCell(const std::array<std::string, 6>& cell) {
  std::string out;
  for (std::size_t i = 0; i < cell.size(); ++i) out += (i ? "  " : "") + cell[i];
  return out;
}

// The first reason the request cannot go to the generator, or nothing. The generator would read
// "5,43" as two numbers and a first value below 1 as a reciprocal form, use copper's wavelength
// for a tiny one, and list up to 178 degrees when the whole-degree theta limit becomes 0.
std::optional<std::string> requestRefusal(const GeneratorRequest& r) {
  for (std::size_t i = 0; i < 6; ++i) {
    double v = 0;
    // The whole field must parse as a number, which is stricter than the leading number that
    // cellOfPanel accepts.
    if (!text::parseNumber(r.cellText[i], v))
      return "The cell field " + std::string(kCellNames[i]) + " (\"" + r.cellText[i] +
             "\") is not a number.";
  }
  double a = 0;
  text::parseNumber(r.cellText[0], a);
  if (a < 1) return "The cell parameter a must be at least 1 A.";
  // This test and the next are negated so that NaN is refused too.
  if (!(r.wavelength > 0.02)) return "The wavelength must be above 0.02 A.";
  if (!(r.twoThetaLimit >= 2)) return "The 2 theta limit must be at least 2 degrees.";
  return std::nullopt;
}

// The symbol's report lines; false when the symbol cannot go with this cell.
bool checkSymbol(const SymbolChoice& s, CellType type, ReportSink& report) {
  if (s.number == 0)
    report.report("Warning: " + s.sent +
                  " is not one of the 230 standard symbols; it is sent as typed.");
  else
    report.report("space group No. " + std::to_string(s.number) + ": " + s.sent);
  // The only refusal here; an unknown symbol or a cell type that does not fit gives a warning and
  // the run goes on.
  if (rhombohedralLattice(s.sent) && type == CellType::Rhombohedral) {
    report.report(
        "MIRLIX works with rhombohedral groups in the hexagonal setting: give the cell "
        "in hexagonal axes (cell type Hexagonal).");
    return false;
  }
  // A symbol outside the table has number 0 and so no crystal system to compare with.
  if (s.number != 0 && !cellTypeFits(type, s.number))
    report.report(
        "Warning: " + s.sent + " is " + std::string(crystalSystemName(crystalSystemOf(s.number))) +
        ", the cell type is " + std::string(kCellTypeNames[static_cast<std::size_t>(type)]) + ".");
  return true;
}

// A fresh folder for one run, under `root`.
std::filesystem::path makeRunFolder(const std::filesystem::path& root) {
  std::error_code ec;
  const std::filesystem::path base = root.empty() ? std::filesystem::temp_directory_path(ec) : root;
  // mkdtemp replaces the six X's in this string with a unique suffix and creates the folder, so
  // afterwards the string is the path to return.
  std::string pattern = (base / "difral2-mirlix-XXXXXX").string();
  // ec is tested first, so nothing is created when the system's temporary folder cannot be found.
  // The empty path tells runGenerator of either failure.
  if (ec || !::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

std::optional<GeneratorListing> parseGeneratorListing(std::string_view bytes) {
  text::LineCursor lines(bytes);
  // Skips the echo of the five input lines; the next line must carry the count.
  if (lines.skip(5) != 5 || lines.atEnd()) return std::nullopt;
  const std::string_view countLine = lines.next();
  double count = 0;
  // The length is tested first because size() - 6 would wrap around on a shorter line. The count
  // must be a whole number from 0 to 32767, which also keeps the cast to long below harmless.
  if (countLine.size() < 6 || !text::parseNumber(countLine.substr(countLine.size() - 6), count) ||
      count < 0 || count != std::floor(count) || count > 32767)
    return std::nullopt;
  GeneratorListing listing;
  listing.overflow = count == 0;
  // Skips the column header. With a count of 0 it may be absent, since the overflow is already
  // known and no reflections are read.
  if (lines.skip(1) != 1 && count > 0) return std::nullopt;
  // Reads exactly the announced number of lines: a listing that ends early is rejected as a whole,
  // while lines beyond the count are ignored.
  for (long i = 0; i < static_cast<long>(count); ++i) {
    if (lines.atEnd()) return std::nullopt;
    const std::string_view line = lines.next();
    // Columns are 1-based and of fixed width, because neighbouring numbers may touch without a
    // blank: h is 1-5, k 6-9 and l 10-13.
    auto whole = [&line](std::size_t column, std::size_t width) {
      return static_cast<int>(std::lround(text::fixedField(line, column, width)));
    };
    listing.reflections.push_back({whole(1, 5), whole(6, 4), whole(10, 4),
                                   static_cast<float>(text::fixedField(line, 20, 8))});
  }
  return listing;
}

std::array<std::string, 5> generatorInputLines(const GeneratorRequest& request,
                                               std::string_view symbol) {
  // The order is the generator's input format, and runGenerator also reports the cell and the
  // limit from positions 3 and 4.
  return {"title : " + titleLine(request.title), wavelengthField(request.wavelength),
          std::string(symbol), joinedCell(request.cellText), limitText(request.twoThetaLimit)};
}

std::optional<GeneratorRun> runGenerator(const GeneratorRequest& request, Shell& shell,
                                         ReportSink& report, const GeneratorOptions& options) {
  // Writes the reason if there is one, then the command's trap line or the default, then the
  // program's output. It always returns nothing, so a caller can return its result directly.
  auto fail = [&](std::optional<std::string> reason, const std::filesystem::path& listing,
                  const std::vector<std::string>& programLines) -> std::optional<GeneratorRun> {
    if (reason) report.report(*reason);
    std::error_code ec;
    // The trap line receives the listing's path only when the file exists, otherwise an empty
    // path. The error_code overload keeps the check itself from throwing.
    const bool listed = !listing.empty() && std::filesystem::exists(listing, ec);
    report.report(options.trapLine ? options.trapLine(listed ? listing : std::filesystem::path{})
                                   : std::string(kTrapStart));
    for (const auto& line : programLines) report.report(line);
    return std::nullopt;
  };

  // These checks come before the folder is made, so a refusal leaves nothing on disk.
  if (auto refusal = requestRefusal(request)) return fail(refusal, {}, {});
  const std::optional<SymbolChoice> symbol = resolveSymbol(request.symbol);
  if (!symbol) return fail("No space group symbol was given.", {}, {});
  if (!checkSymbol(*symbol, request.cellType, report)) return fail(std::nullopt, {}, {});

  GeneratorRun run;
  report.report(kDashes);
  run.folder = makeRunFolder(request.tempRoot);
  if (run.folder.empty()) return fail("No folder could be made for the generator's files.", {}, {});
  run.input = run.folder / kGeneratorInputName;
  run.listing = run.folder / kGeneratorListingName;

  const std::array<std::string, 5> lines = generatorInputLines(request, symbol->sent);
  std::string bytes;
  for (const auto& line : lines) bytes += line + std::string(text::kCrLf);
  try {
    writeFileAtomically(run.input, bytes);
  } catch (const std::exception& e) {
    return fail(std::string(e.what()), {}, {});
  }
  if (options.reportFileNames) report.report("the starting file is " + run.input.string());
  report.report("Difral-- " + request.title);
  report.report("wavelength " + text::plainNumber(request.wavelength));
  report.report("space group " + symbol->sent);
  report.report("unit cell: " + lines[3]);
  report.report("2 theta limit " + lines[4]);
  report.report(kDashes);

  const std::filesystem::path generator =
      request.generator.empty() ? findGenerator() : request.generator;
  if (generator.empty())
    return fail("The generator " + std::string(kGeneratorName) + " was not found beside " +
                    ownProgramFolder().string() + ".",
                {}, {});
  // The run folder is the working directory and only the job name is passed, so the generator
  // finds its input and leaves its listing there.
  const ProgramResult result = shell.waitForProgram(
      {generator, {std::string(kGeneratorJob)}, run.folder, WindowState::Minimised},
      request.timeLimit);
  // A failed program may still have written a listing, so its path goes along for the trap line.
  if (!result.succeeded()) return fail(std::nullopt, run.listing, result.reportLines());
  try {
    run.listingBytes = readWholeFile(run.listing);
  } catch (const std::exception&) {
    // The listing could not be read, so no path is offered to the trap line.
    return fail(std::nullopt, {}, result.reportLines());
  }
  if (options.reportFileNames) report.report("the output file is " + run.listing.string());
  const std::optional<GeneratorListing> listing = parseGeneratorListing(run.listingBytes);
  // A successful exit is not enough: a listing that is cut short or has no valid count also fails
  // the run.
  if (!listing) return fail(std::nullopt, run.listing, result.reportLines());
  // The cause is known here, so this returns without the general trap line and the generator's
  // output.
  if (listing->overflow) {
    report.report("The 2 theta limit gives more than 8000 reflections: lower it.");
    return std::nullopt;
  }
  run.reflections = listing->reflections;
  // The folder is not deleted, so the paths in the result still lead to the files of this run.
  return run;
}

}  // namespace difral::cell
