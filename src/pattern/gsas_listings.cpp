// GSAS listings.
//
// HSTDMP: the profile table that follows "Program HSTDMP" in a .lst file (after ten lines of
// headings) is copied without its record-number columns; page headings, blank lines and
// continuation lines are dropped:
//     Program HSTDMP detected in the file: /data/quartz.lst
//     Theta  I(obs)    I(cal)   Incdnt      BkGnd    Weight    Chwdt  Rf1  Rf2
//       10.000     152.0     150.1 ...
// REFLIST: each record "h k l" and eight more numbers (the fifth is F^2, the sixth its sigma)
// becomes a SHELX line in 3I4,2F8.0,I4; a "0 0 0" record closes a list, and every record
// after it carries batch number 0:
//        1   2   3     85.      2.   1
#include "pattern/gsas_listings.h"

#include <cmath>
#include <fstream>

#include "app/atomic_file.h"
#include "app/refusal.h"
#include "pattern/check_data.h"
#include "pattern/file_dialog.h"
#include "pattern/shelx_line.h"
#include "text/clock.h"
#include "text/free_field.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral {

namespace {

bool keptLine(std::string_view line) {
  if (line.find(" RecNo Code Theta") != std::string_view::npos) return false;
  if (line.find(" HSTDMP ") != std::string_view::npos) return false;
  if (line.substr(0, 7) == "       ") return false;
  return !(line.empty() || line == " ");
}

}  // namespace

HstdmpTable hstdmpTable(std::string_view bytes, const std::string& listing) {
  HstdmpTable table;
  text::LineCursor cursor(bytes);
  while (true) {
    if (cursor.atEnd()) return table;
    if (cursor.next().find("Program HSTDMP") != std::string_view::npos) break;
  }
  if (cursor.skip(10) < 10) {
    table.outcome = HstdmpOutcome::CutShort;
    return table;
  }
  table.outcome = HstdmpOutcome::Converted;
  std::string& out = table.bytes;
  out.append("Program HSTDMP detected in the file: ").append(listing).append(text::kCrLf);
  out.append(kHstdmpCaptions).append(text::kCrLf);
  while (!cursor.atEnd()) {
    const std::string_view line = cursor.next();
    if (!keptLine(line)) continue;
    // A kept line too short to hold the record number ends the table.
    if (line.size() < 9) break;
    out.append(line.substr(9)).append(text::kCrLf);
  }
  return table;
}

bool convertHstdmp(const std::filesystem::path& listing, Ui& ui) {
  const std::string path = listing.string();
  ui.report("Searching the lst file for \"Program HSTDMP\" statement. Please wait...\r\n" +
            text::now());
  HstdmpTable table;
  try {
    table = hstdmpTable(readWholeFile(listing), path);
    // The table file is made even when nothing is found, as an empty file.
    writeFileAtomically(listing.parent_path() / kHstdmpFileName, table.bytes);
  } catch (const std::exception&) {
    table.outcome = HstdmpOutcome::CutShort;
  }
  switch (table.outcome) {
    case HstdmpOutcome::NotFound:
      ui.report("HSTDMP data not found.");
      ui.message("Can not find HSTDMP data. Check the file", kAppTitle, Buttons::Ok, Answer::Ok);
      return false;
    case HstdmpOutcome::CutShort:
      ui.message("Can not find HSTDMP data", kProgramName, Buttons::Ok, Answer::Ok);
      ui.report("Can not find HSTDMP data, this is an error trapping routine. Check the file");
      return false;
    case HstdmpOutcome::Converted:
      break;
  }
  ui.report("Program HSTDMP detected in the file: " + path);
  ui.report("Data saved in the file _hstdmp.dat as: \r\n" + std::string(kHstdmpCaptions));
  ui.report(path + " was succesfully converted to _hstdmp.dat");
  return true;
}

void hstdmpCommand(Session& session, Ui& ui) {
  BusyScope busy(ui);
  ui.report(kSeparator);
  ui.report("Trying to read a GSAS lst file.\r\nPlease wait...");
  session.inputFileName.clear();
  if (!getFileName(FileDialogMode::Input, session, ui)) {
    session.inputFileName.clear();
    return;
  }
  ui.report("The file is " + session.inputFileName);
  convertHstdmp(session.inputFileName, ui);
}

namespace {

// F^2 and sigma pass through their plain text cut to eight characters, as the records always
// did; a text in exponent form keeps its whole value instead of losing the exponent.
double shelxValue(float value) {
  const std::string text = text::plainNumber(value);
  if (text.find('E') != std::string::npos) return value;
  return text::leadingNumber(std::string_view(text).substr(0, 8));
}

std::string shelxRecord(float h, float k, float l, float f2, float sigma, long batch) {
  auto index = [](float v) { return text::formatPattern(std::nearbyint(v), "###0"); };
  auto value = [](float v) { return text::formatPattern(shelxValue(v), "######0."); };
  return shelxLine({index(h), index(k), index(l), value(f2), value(sigma),
                    text::formatPattern(static_cast<double>(batch), "###0")});
}

}  // namespace

ReflistRecords reflistRecords(std::string_view bytes, long batch) {
  ReflistRecords result;
  text::FreeFieldReader reader(bytes);
  try {
    while (!reader.atEnd()) {
      const auto h = static_cast<float>(reader.readNumber());
      const auto k = static_cast<float>(reader.readNumber());
      const auto l = static_cast<float>(reader.readNumber());
      float f2 = 0, sigma = 0;
      if (h != 0 || k != 0 || l != 0) {
        float v[8];
        for (float& x : v) x = static_cast<float>(reader.readNumber());
        f2 = v[4];
        sigma = v[5];
      } else {
        batch = 0;
      }
      result.bytes += shelxRecord(h, k, l, f2, sigma, batch);
    }
  } catch (const text::EndOfData&) {
    result.cutShort = true;
  }
  return result;
}

bool convertReflist(const std::filesystem::path& input, const std::filesystem::path& output,
                    long batch, Ui& ui) {
  bool complete = false;
  std::string reason;
  try {
    const ReflistRecords records = reflistRecords(readWholeFile(input), batch);
    // Appending: what the output already holds stays in front.
    std::string bytes;
    if (std::filesystem::exists(output)) bytes = readWholeFile(output);
    bytes += records.bytes;
    writeFileAtomically(output, bytes);
    complete = !records.cutShort;
  } catch (const Refusal& refusal) {
    // A value too wide for its column: nothing is written.
    reason = refusal.what();
  } catch (const std::exception&) {
    complete = false;
  }
  if (!complete) {
    ui.report("Here is an error trap routine... ");
    ui.report("Probably finished the job...");
    if (!reason.empty()) ui.report(reason);
    return false;
  }
  ui.report(input.string() + " was succesfully converted.\r\n" + text::now());
  return true;
}

void reflistCommand(Session& session, Ui& ui) {
  ui.report(kSeparator);
  BusyScope busy(ui);
  ui.report("Trying to read a GSAS Reflection file.\r\nPlease wait...");
  ui.report("Warning: the file must be saved with the option R/ascii in Reflist program");
  ui.report("Intended output: h, k, l, Fosq, esd(Fosq) and a batch number.");
  ui.report("The output format is for Shelx .hkl file");
  session.inputFileName.clear();
  if (!getFileName(FileDialogMode::Input, session, ui)) {
    session.inputFileName.clear();
    return;
  }
  ui.report("The file is " + session.inputFileName);

  session.outputFileName.clear();
  FileChoice choice;
  choice.mode = FileChoice::Mode::Save;
  choice.title = std::string(kProgramName) + " - Output file";
  choice.filters = parseFilterList("show all (*.*) |*.*");
  choice.selectedFilter = 1;
  choice.mustExist = false;
  const auto chosen = ui.chooseFile(choice);
  if (!chosen) return;
  session.outputFileName = chosen->string();
  ui.report("The output file is " + session.outputFileName);
  ui.report("If the file exists the data will be merged.");

  const auto answer = ui.inputBox("Batch number for Shelx", kProgramName, "");
  long batch = 0;
  try {
    batch = std::lround(std::nearbyint(text::leadingNumber(answer.value_or(""))));
  } catch (const std::exception&) {
    ui.report("Here is an error trap routine... ");
    ui.report("Probably finished the job...");
    return;
  }
  convertReflist(session.inputFileName, session.outputFileName, batch, ui);
}

}  // namespace difral
