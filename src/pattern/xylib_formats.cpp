// The formats xylib reads for us. Each is a registry row with the id of xylib's name ("xrdml",
// "rigaku-dat", "pdcif" ...), its description as the caption, xylib's own content check where
// that check tells the format from others, and a reader that takes xylib's first block:
//     column 1  X (2 theta), column 2  Y, column 3  the standard deviation of Y (when present)
// xylib's metadata fills the measurement (wavelength, anode, sample, date, step time).
#include "pattern/xylib_formats.h"

#include <xylib/xylib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>

#include "app/atomic_file.h"
#include "app/forwarding_ui.h"
#include "pattern/bruker_raw.h"
#include "pattern/detect.h"
#include "pattern/file_dialog.h"
#include "pattern/xrdml.h"
#include "text/clock.h"
#include "text/numbers.h"

namespace difral {

namespace {

using text::plainNumber;

// The xylib formats we do not read ourselves. Our own readers take cpi, uxd, philips_udf,
// philips_rd, riet7, dbws and text files. Canberra CNF (gamma spectra) is left out: xylib's
// loader reads at offsets the file gives and ends the program on a few hostile bytes. `weakCheck` marks xylib checks that accept almost
// any text or binary file: those rows are chosen by their extension only.
struct XylibRow {
  const char* name;
  const char* id;
  bool weakCheck = false;
};
constexpr std::array kXylibRows = {
    XylibRow{"rigaku_dat", "rigaku-dat"},
    XylibRow{"bruker_raw", "bruker-raw"},
    XylibRow{"bruker_spc", "bruker-spc", true},
    XylibRow{"vamas", "vamas"},
    XylibRow{"spe", "spe"},
    XylibRow{"pdcif", "pdcif"},
    XylibRow{"xrdml", "xrdml"},
    XylibRow{"canberra_mca", "canberra-mca"},
    XylibRow{"xfit_xdd", "xfit-xdd", true},
    XylibRow{"chiplot", "chiplot", true},
    XylibRow{"spectra", "spectra"},
    XylibRow{"specsxy", "specsxy"},
    XylibRow{"csv", "csv", true},
    XylibRow{"xsyg", "xsyg"},
};

// Our formats whose files xylib reads in the same format.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kFallbacks = {{
    {"riet7", "riet7"},
    {"udf", "philips_udf"},
    {"siemens", "uxd"},
    {"cpi", "cpi"},
    {"rd", "philips_rd"},
    {"dbws", "dbws"},
    {"lhpm", "riet7"},
}};

// xylib keeps state of its own while it loads or checks a file, and two loads at once (the
// batch conversion runs on every core) now and then refuse a good file: one at a time.
std::mutex& xylibLock() {
  static std::mutex lock;
  return lock;
}

const xylib::FormatInfo* xylibFormat(std::string_view name) {
  return static_cast<const xylib::FormatInfo*>(xylib_get_format_by_name(std::string(name).c_str()));
}

// The file's data set as xylib's loader for the format makes it (called with the lock held). Its
// own load_string leaves the data set behind when the loader throws (every refused file, a few
// hundred bytes each); made and held here, it goes with the failure.
std::unique_ptr<xylib::DataSet> loadWithXylib(const std::string& bytes,
                                              std::string_view xylibName) {
  const xylib::FormatInfo* fi = xylibFormat(xylibName);
  if (!fi) throw xylib::RunTimeError("xylib has no format " + std::string(xylibName));
  std::unique_ptr<xylib::DataSet> data(fi->ctor());
  std::istringstream in(bytes, std::ios::in | std::ios::binary);
  data->load_data(in, nullptr);
  return data;
}

std::string trimmed(std::string s) {
  const auto keep = [](unsigned char c) { return c > ' ' && c != '\''; };
  const auto first = std::find_if(s.begin(), s.end(), keep);
  const auto last = std::find_if(s.rbegin(), s.rend(), keep).base();
  return first < last ? std::string(first, last) : std::string();
}

// The first of `keys` the dataset or its block has, without quotes and blanks.
std::string metaValue(const xylib::DataSet& data, const xylib::Block& block,
                      std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (block.meta.has_key(key)) return trimmed(block.meta.get(key));
    if (data.meta.has_key(key)) return trimmed(data.meta.get(key));
  }
  return {};
}

double metaNumber(const xylib::DataSet& data, const xylib::Block& block,
                  std::initializer_list<const char*> keys) {
  const std::string value = metaValue(data, block, keys);
  double number = 0;
  if (!value.empty() && text::parseNumber(value, number) && std::isfinite(number) && number > 0)
    return number;
  return 0;
}

// Fills the fields of `m` still empty from xylib's metadata of the dataset and its block.
void fillMeasurement(Measurement& m, const xylib::DataSet& data, const xylib::Block& block) {
  auto text = [&](std::string& field, std::initializer_list<const char*> keys) {
    if (field.empty()) field = metaValue(data, block, keys);
  };
  auto number = [&](double& field, std::initializer_list<const char*> keys) {
    if (field == 0) field = metaNumber(data, block, keys);
  };
  if (m.sourceFormat.empty()) m.sourceFormat = data.fi->desc;
  text(m.sample,
       {"SAMPLE_ID", "SAMPLE", "SAMPLE_NAME", "SampleIdent", "sample identification", "sample"});
  text(m.anode, {"ANODE_MATERIAL", "ANODE", "Anode", "tube anode material",
                 "CEMICAL SYMBOL FOR TUBE ANODE"});
  if (m.date.empty()) {
    m.date = metaValue(
        data, block, {"MEASURE_DATE", "DATE_TIME_MEASURE", "DATEMEASURED", "FileDateTime", "date"});
    const std::string time = metaValue(data, block, {"MEASURE_TIME"});
    if (!m.date.empty() && !time.empty()) m.date += " " + time;
  }
  number(m.wavelength, {"ALPHA1", "LAMDA1", "K_ALPHA1", "WL1", "LabdaAlpha1", "USED_LAMBDA",
                        "wavelength", "_diffrn_radiation_wavelength", "usedWavelength"});
  number(m.stepTime, {"TIME_PER_STEP", "SEC_PER_STEP", "MEASUREMENT_TIME_PER_STEP", "STEPTIME",
                      "ScanStepTime", "_pd_meas_step_count_time"});
}

// The measurement xylib finds in a file of one of our formats; nothing when it cannot read it.
void fillMeasurementWithXylib(std::string_view xylibName, const std::filesystem::path& path,
                              Measurement& m) {
  try {
    const std::string bytes = readWholeFile(path);
    const std::lock_guard hold(xylibLock());
    const auto data = loadWithXylib(bytes, xylibName);
    if (data && data->get_block_count() > 0) fillMeasurement(m, *data, *data->get_block(0));
  } catch (...) {
    // The metadata is a bonus: our reader has read the points.
  }
}

// Holds what a reader says, its report lines and its message boxes that only inform, in their
// order, until release() shows them as they were or releaseToReport() puts them all in the
// report. A question or a dialog is the user's to answer: what is held goes out before it.
class HeldOutputUi : public ForwardingUi {
 public:
  using ForwardingUi::ForwardingUi;
  ~HeldOutputUi() override { release(); }

  void release() {
    for (const auto& item : held_) {
      if (item.box)
        ForwardingUi::message(item.text, item.title, Buttons::Ok, Answer::Ok);
      else
        ForwardingUi::report(item.text);
    }
    held_.clear();
  }
  void releaseToReport() {
    for (const auto& item : held_) ForwardingUi::report(item.text);
    held_.clear();
  }

  void report(std::string_view text) override { held_.push_back({std::string(text), {}, false}); }
  Answer message(std::string_view text, std::string_view title, Buttons buttons,
                 Answer defaultAnswer) override {
    if (buttons == Buttons::Ok) {
      held_.push_back({std::string(text), std::string(title), true});
      return defaultAnswer;
    }
    release();
    return ForwardingUi::message(text, title, buttons, defaultAnswer);
  }
  std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultText) override {
    release();
    return ForwardingUi::inputBox(prompt, title, defaultText);
  }
  std::optional<std::filesystem::path> chooseFile(const FileChoice& choice) override {
    release();
    return ForwardingUi::chooseFile(choice);
  }

 private:
  struct Held {
    std::string text, title;
    bool box;
  };
  std::vector<Held> held_;
};

template <std::size_t I>
Pattern readXylibRow(const ReadRequest& request, Ui& ui) {
  return readWithXylib(kXylibRows[I].name, request, ui);
}

template <std::size_t I>
bool looksLikeXylibRow(std::string_view head) {
  const xylib::FormatInfo* fi = xylibFormat(kXylibRows[I].name);
  if (!fi) return false;
  try {
    std::istringstream in{std::string(head)};
    const std::lock_guard hold(xylibLock());
    return xylib::check_format(fi, in, nullptr);
  } catch (...) {
    return false;
  }
}

// The reader of row I: xylib's, or ours after xylib's where xylib refuses some files.
template <std::size_t I>
constexpr auto rowReader() {
  constexpr std::string_view name = kXylibRows[I].name;
  if constexpr (name == "bruker_raw")
    return readBrukerRawFile;
  else if constexpr (name == "xrdml")
    return readXrdmlFile;
  else
    return readXylibRow<I>;
}

template <std::size_t... I>
std::array<ReaderInfo, sizeof...(I)> makeReaders(std::index_sequence<I...>) {
  return {ReaderInfo{{kSeparator}, rowReader<I>(), "", true}...};
}

template <std::size_t... I>
std::array<ContentCheck, sizeof...(I)> makeChecks(std::index_sequence<I...>) {
  return {(kXylibRows[I].weakCheck ? nullptr : &looksLikeXylibRow<I>)...};
}

}  // namespace

std::string rangesLine(long ranges) {
  return "The file holds " + plainNumber(ranges) + " ranges; the first one was read.";
}

std::string xylibDescription(std::string_view xylibName) {
  const xylib::FormatInfo* fi = xylibFormat(xylibName);
  return fi ? fi->desc : std::string(xylibName);
}

Pattern readWithXylib(std::string_view xylibName, const ReadRequest& request, Ui& ui) {
  const std::lock_guard hold(xylibLock());
  std::unique_ptr<xylib::DataSet> data;
  try {
    data = loadWithXylib(std::string(request.bytes), xylibName);
  } catch (const std::exception& e) {
    throw FormatFailure("xylib could not read the file: " + std::string(e.what()));
  }
  if (!data || data->get_block_count() < 1)
    throw FormatFailure("xylib could not read the file: it holds no data");
  const xylib::Block& block = *data->get_block(0);
  const int columns = block.get_column_count();
  const int n = block.get_point_count();
  if (columns < 1 || n < 1) throw FormatFailure("xylib could not read the file: it holds no data");

  ui.report(request.path.string() + " open; read by xylib as " + data->fi->desc);
  Pattern p;
  p.allocate(n, true, true, columns >= 3);
  const xylib::Column& xs = block.get_column(columns >= 2 ? 1 : 0);
  const xylib::Column& ys = block.get_column(columns >= 2 ? 2 : 1);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i + 1);
    p.xData[k] = xs.get_value(i);
    p.yData[k] = ys.get_value(i);
    if (columns >= 3) p.zData[k] = block.get_column(3).get_value(i);
  }
  p.xStart = p.xData[1];
  p.xEnd = p.xData[static_cast<std::size_t>(n)];
  p.xStep = n > 1 ? (p.xEnd - p.xStart) / (n - 1) : 0;
  p.haveX = p.haveData = true;
  p.haveRange = xs.get_step() != 0;
  p.haveZ = columns >= 3;
  fillMeasurement(p.measurement, *data, block);
  p.title = p.measurement.sample;
  if (data->get_block_count() > 1) ui.report(rangesLine(data->get_block_count()));
  ui.report(plainNumber(static_cast<long>(n)) + " points read..");
  ui.report("Done..." + text::now());
  return p;
}

const std::vector<FormatInfo>& xylibFormats() {
  static const auto readers = makeReaders(std::make_index_sequence<kXylibRows.size()>());
  static const auto checks = makeChecks(std::make_index_sequence<kXylibRows.size()>());
  static const std::vector<FormatInfo> rows = [] {
    static std::vector<std::string> captions;
    captions.reserve(kXylibRows.size());
    std::vector<FormatInfo> list;
    for (std::size_t i = 0; i < kXylibRows.size(); ++i) {
      captions.push_back(xylibDescription(kXylibRows[i].name));
      FormatInfo row{.id = kXylibRows[i].id,
                     .openCaption = captions.back(),
                     .reader = &readers[i],
                     .looksLike = i == 1 ? looksLikeBrukerRaw : checks[i],
                     .openGroup = OpenGroup::Other};
      list.push_back(row);
    }
    return list;
  }();
  return rows;
}

std::string_view xylibFallback(std::string_view id) {
  for (const auto& [own, xylibName] : kFallbacks)
    if (own == id) return xylibName;
  return {};
}

std::optional<Pattern> readFormatFile(const FormatInfo& format, const std::filesystem::path& path,
                                      const Session& session, Ui& ui) {
  if (!format.reader) return std::nullopt;
  const std::string_view fallback = xylibFallback(format.id);
  auto done = [&](Pattern& pattern) {
    Measurement& m = pattern.measurement;
    if (m.sourceFormat.empty()) m.sourceFormat = formatName(format);
    if (!fallback.empty()) fillMeasurementWithXylib(fallback, path, m);
  };
  if (fallback.empty()) {
    auto pattern = readPatternFile(*format.reader, path, session, ui);
    if (pattern) done(*pattern);
    return pattern;
  }
  // Our reader's refusal stays quiet until it is known whether xylib reads the file.
  HeldOutputUi ours(ui);
  if (auto pattern = readPatternFile(*format.reader, path, session, ours)) {
    ours.release();
    done(*pattern);
    return pattern;
  }
  HeldOutputUi theirs(ui);
  try {
    BusyScope busy(ui);
    const std::string bytes = readWholeFile(path);
    const ReadRequest request{path, bytes, session.ignoreLines, session.noHeader};
    Pattern p = readWithXylib(fallback, request, theirs);
    ours.releaseToReport();
    theirs.release();
    ui.report("Our reader refused the file; it was read by xylib as " + xylibDescription(fallback) +
              ".");
    return p;
  } catch (const std::exception& e) {
    ours.release();
    ui.report(e.what());
  }
  return std::nullopt;
}

}  // namespace difral
