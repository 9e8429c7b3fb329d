/*
 * Runs one job from a named input file to a listing. The argument gives the names of both files;
 * InputReader takes title, wavelength, symbol, cell and limit in that order, and each is echoed to
 * an in-memory listing as it is read. deckCards then lays the values out as fixed-column cards in
 * a temporary folder, where the card interpreter must run before the reflection stage. Once the
 * temporary folder exists, each return path writes the listing through one helper, which replaces
 * the old file only when the new one is complete.
 */
#include "generator/front_end.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "generator/card_interpreter.h"
#include "generator/fixed_format.h"
#include "generator/reflection_stage.h"
#include "generator/reflections.h"
#include "generator/work_file.h"

namespace mirlix {

namespace {

void line(std::ostream& out, std::string_view text) { out << text << "\r\n"; }

// Touches ASCII letters only, independent of the locale.
std::string upperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A read of the input file that cannot go on; the text names the file and the line.
struct ReadError {
  std::string text;
};

// Reads the input file the way its five lines are defined: texts by line, numbers in free
// format going on into the next lines when a line runs short.
class InputReader {
 public:
  InputReader(std::string name, std::string_view data)
      : name_(std::move(name)), lines_(splitLines(data)) {}

  // Takes one whole line, pads or cuts it to `width`, and throws ReadError when no line is left.
  std::string text(std::size_t width, const char* what) {
    if (next_ >= lines_.size()) fail(next_ + 1, std::string("the file ends before the ") + what);
    return fitText(lines_[next_++], width);
  }

  // Collects values across lines until `count` is reached, passing empty lines. Six cell values
  // may thus stand as three and three.
  std::vector<float> numbers(std::size_t count, const char* what) {
    std::vector<float> values;
    while (values.size() < count) {
      if (next_ >= lines_.size()) {
        fail(next_ + 1, std::string("the file ends before the ") + what + " is complete");
      }
      const std::string& current = lines_[next_];
      std::size_t i = 0;
      while (values.size() < count && i < current.size()) {
        while (i < current.size() && separator(current[i])) ++i;
        const std::size_t start = i;
        while (i < current.size() && !separator(current[i])) ++i;
        // Only separators were left on this line, so reading goes on with the next one.
        if (i == start) break;
        const std::string_view token(current.data() + start, i - start);
        const std::optional<float> value = parseNumber(token);
        if (!value) fail(next_ + 1, "\"" + printable(token) + "\" is not a number (" + what + ")");
        values.push_back(*value);
      }
      // The line is given up even if text remains after the last value, so a note behind the
      // numbers is ignored and the next read starts on a fresh line.
      ++next_;
    }
    return values;
  }

 private:
  static bool separator(char c) { return c == ' ' || c == ',' || c == '\t'; }

  // Keeps messages short and readable: at most 24 characters, with control and non-ASCII bytes
  // shown as question marks.
  static std::string printable(std::string_view token) {
    std::string out;
    for (const char c : token.substr(0, 24)) {
      out +=
          (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) ? '?' : c;
    }
    if (token.size() > 24) out += "...";
    return out;
  }

  // Line numbers count from 1; at the end of the file this names the line after the last.
  [[noreturn]] void fail(std::size_t lineNumber, const std::string& problem) const {
    throw ReadError{"mirlix: " + name_ + ", line " + std::to_string(lineNumber) + ": " + problem};
  }

  std::string name_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// The factor is 180 divided by pi.
float degrees(float cosine) { return static_cast<float>(std::acos(cosine) * 57.29577951307855); }

}  // namespace

// Only the first argument counts, cut to 80 characters before blanks are dropped: "MY Job" gives
// "myjob". An argument of blanks gives an empty name, which runMirlix treats as a bad command
// line.
std::string jobName(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  std::string name;
  for (const char c : std::string_view(arguments[0]).substr(0, 80)) {
    if (c == ' ') continue;
    name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}

// A first value below 1 marks a cell given as squared reciprocal edges and doubled cross terms,
// which is converted to direct edges and angles. For 0.04, 0.04, 0.01, 0, 0, 0 the reciprocal
// edges are 0.2, 0.2 and 0.1, the volume is 0.004, and the result is 5, 5, 10 with right angles.
// Only the listing shows this result; deckCards gets the cell as read.
std::array<float, 6> displayedCell(const std::array<float, 6>& v) {
  if (!(v[0] < 1.0f)) return v;
  const float as = std::sqrt(v[0]), bs = std::sqrt(v[1]), cs = std::sqrt(v[2]);
  // The fourth to sixth values hold twice the product of two edges and their cosine, hence the
  // division.
  const float ca = v[3] / (2.0f * bs * cs);
  const float cb = v[4] / (2.0f * as * cs);
  const float cg = v[5] / (2.0f * as * bs);
  const float sa = std::sqrt(1.0f - ca * ca), sb = std::sqrt(1.0f - cb * cb),
              sg = std::sqrt(1.0f - cg * cg);
  const float volume =
      as * bs * cs * std::sqrt(1.0f - ca * ca - cb * cb - cg * cg + 2.0f * ca * cb * cg);
  return {bs * cs * sa / volume,
          as * cs * sb / volume,
          as * bs * sg / volume,
          degrees((cb * cg - ca) / (sb * sg)),
          degrees((cg * ca - cb) / (sg * sa)),
          degrees((ca * cb - cg) / (sa * sb))};
}

std::string cellLine(const std::array<float, 6>& c) {
  return " A=" + formatF(c[0], 8, 4) + "      B=" + formatF(c[1], 8, 4) +
         "      C=" + formatF(c[2], 8, 4);
}

std::string angleLine(const std::array<float, 6>& c) {
  return " ALPHA=" + formatF(c[3], 7, 3) + "   BETA=" + formatF(c[4], 7, 3) +
         "    GAMMA=" + formatF(c[5], 7, 3);
}

// The column positions must match those in readCard, which has no separators to go by.
std::vector<std::string> deckCards(const JobInput& input) {
  // theta max goes on the card as a whole number of degrees; a half goes up (26.5 -> 27).
  const float thetaMax = input.twoThetaLimit * 0.5f;
  const std::array<float, 6>& c = input.cell;
  // An edge b equal to a, and an angle of 90, are written as 0, the form cellCardSystem expects.
  // The comparison is exact, so 90.001 is written out and counts as a real angle. An edge of 1000
  // needs nine characters, turns into asterisks and is refused by the interpreter.
  std::string cell = "CELL" + std::string(9, ' ') + formatF(c[0], 8, 4) +
                     formatF(c[1] == c[0] ? 0.0f : c[1], 8, 4) + formatF(c[2], 8, 4);
  for (int i = 3; i < 6; ++i) cell += formatF(c[i] == 90.0f ? 0.0f : c[i], 9, 3);
  // The title is cut to 74 characters because its field runs from column 7 to 80. The atom card is
  // fixed and leaves its occupancy columns blank, which reads as 1.
  return {"TITL  " + input.title.substr(0, 74),
          "CONDIT" + std::string(8, ' ') + formatF(input.lambda, 6, 4) + formatF(0.0f, 5, 0) +
              formatF(thetaMax, 5, 0),
          cell,
          "SPCGRP " + fitText(input.symbol, 36),
          "ATOM   MN   10.1240  0.1760  0.2259  0.73",
          "END",
          "FINISH"};
}

namespace {

// The job's own folder for the stages' work files, made fresh inside the job's folder and
// removed at the end, so that jobs run at once in one folder never share a file.
class WorkFolder {
 public:
  explicit WorkFolder(const std::filesystem::path& folder) {
    std::string name = (folder / ".mirlix-XXXXXX").string();
    // mkdtemp fills in the name in place. On failure path_ stays empty, which the caller must
    // check.
    if (::mkdtemp(name.data())) path_ = name;
  }
  ~WorkFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The listing replaces the old one only once it is whole on the disk; empty when it is, else
// the system's reason.
std::string writeListing(const std::filesystem::path& folder, const std::string& name,
                         const std::string& text) {
  // The temporary file lies in the target folder so that the rename stays within one file system.
  std::string temp = (folder / ".mirlix-XXXXXX.tmp").string();
  // 4 is the length of the ".tmp" ending after the X characters.
  const int fd = ::mkstemps(temp.data(), 4);
  if (fd < 0) return std::strerror(errno);
  std::size_t written = 0;
  // write may take only part of the text, so the rest is offered again; an interrupted call is
  // repeated.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool whole = written == text.size() && ::fsync(fd) == 0;
  // Saved at once, because close can change errno.
  const int error = errno;
  // close comes first so that the descriptor is released in any case; rename is reached only if
  // the data was written, synced and closed without error.
  if (::close(fd) != 0 || !whole || ::rename(temp.c_str(), (folder / name).c_str()) != 0) {
    const std::string reason = std::strerror(whole ? errno : error);
    ::unlink(temp.c_str());
    return reason;
  }
  return {};
}

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int runMirlix(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
              std::ostream& console, std::ostream& errors) {
  if (!arguments.empty() && arguments[0] == "--help") {
    console << kMirlixUsage;
    return 0;
  }
  const std::string name = jobName(arguments);
  if (name.empty()) {
    console << "\n   ** BAD COMMAND LINE **\n\n";
    return kBadCommandLine;
  }
  const std::string inputName = name + ".in";
  const std::string listingName = name + ".out";
  std::string data;
  {
    std::error_code error;
    std::ifstream in;
    if (!std::filesystem::is_directory(folder / inputName, error)) {
      in.open(folder / inputName, std::ios::binary);
    }
    if (!in) {
      console << "\n  CANNOT OPEN FILE " << inputName << "\n";
      return kCannotOpenFile;
    }
    std::ostringstream text;
    text << in.rdbuf();
    data = text.str();
  }
  std::error_code error;
  // Lives until the function returns, so the stages' files are still there for the run log check
  // near the end.
  const WorkFolder work(folder);
  if (work.path().empty() || std::filesystem::is_directory(folder / listingName, error)) {
    console << "\n  CANNOT OPEN FILE " << listingName << "\n";
    return kCannotOpenFile;
  }
  std::ostringstream listing;
  // What the listing holds so far goes in place of the old one, whichever way the job ends.
  auto finish = [&](int status) {
    if (const std::string reason = writeListing(folder, listingName, listing.str());
        !reason.empty()) {
      errors << "mirlix: cannot write " << listingName << ": " << reason << "\n";
      return 1;
    }
    return status;
  };

  JobInput input;
  try {
    InputReader reader(inputName, data);
    input.title = reader.text(80, "title");
    input.lambda = reader.numbers(1, "wavelength")[0];
    line(listing, " " + input.title);
    line(listing, "  WAVELENGTH" + formatF(input.lambda, 8, 5));
    // The symbol rules know upper case only: "F d -3 m" must not lose its d-glide.
    input.symbol = upperCase(reader.text(36, "space-group symbol"));
    line(listing, "  SPACE GROUP : " + input.symbol);
    const std::vector<float> cell = reader.numbers(6, "cell");
    for (std::size_t i = 0; i < 6; ++i) input.cell[i] = cell[i];
    const std::array<float, 6> shown = displayedCell(input.cell);
    line(listing, cellLine(shown));
    line(listing, angleLine(shown));
    input.twoThetaLimit = reader.numbers(1, "2-theta limit")[0];
  } catch (const ReadError& error) {
    // The lines echoed before the error still go into the listing, and the status stays 0; the
    // reason goes to `errors`.
    errors << error.text << "\n";
    return finish(0);
  }

  {
    // The block closes the deck before the interpreter opens it.
    std::ofstream deck(work.path() / kDeckName, std::ios::binary);
    for (const std::string& card : deckCards(input)) line(deck, card);
  }
  runCardInterpreter(work.path());
  runReflectionStage(work.path(), listing);
  // The run log is the only channel searched for this condition, and it must be read before the
  // work folder is removed.
  if (readText(work.path() / kRunLogName).find("*OVERFLOW*") != std::string::npos) {
    errors << "mirlix: more than " << kMaxReflections
           << " reflections up to this limit: the listing holds none; lower the 2-theta limit\n";
  }
  return finish(0);
}

}  // namespace mirlix
