#pragma once
// Two converters of GSAS output: the HSTDMP profile table out of a listing file (.lst) into
// "_hstdmp.dat", and a REFLIST reflection file (.rfl, "R/ascii") into SHELX .hkl records.
#include <filesystem>
#include <string>
#include <string_view>

#include "app/session.h"
#include "app/ui.h"

namespace difral {

inline constexpr std::string_view kHstdmpFileName = "_hstdmp.dat";
inline constexpr std::string_view kHstdmpCaptions =
    "Theta  I(obs)    I(cal)   Incdnt      BkGnd    Weight    Chwdt  Rf1  Rf2   ";

enum class HstdmpOutcome {
  NotFound,  // no "Program HSTDMP" line
  CutShort,  // the listing ends right after that line
  Converted,
};

struct HstdmpTable {
  HstdmpOutcome outcome = HstdmpOutcome::NotFound;
  std::string bytes;  // the contents of "_hstdmp.dat" (empty unless converted)
};

// The table file for a listing's bytes; `listing` is the path its first line names.
HstdmpTable hstdmpTable(std::string_view bytes, const std::string& listing);

// "Read &HSTDMP from GSAS lst file": asks for the listing and converts it.
void hstdmpCommand(Session& session, Ui& ui);
// The conversion once the listing is chosen: writes "_hstdmp.dat" beside it; false after
// reporting a failure.
bool convertHstdmp(const std::filesystem::path& listing, Ui& ui);

struct ReflistRecords {
  std::string bytes;      // the records, CR LF after each
  bool cutShort = false;  // the file ended inside a record
};

// The SHELX records of a REFLIST file's bytes, starting with batch number `batch`. A value too
// wide for its column refuses the whole file (Refusal, see shelxLine).
ReflistRecords reflistRecords(std::string_view bytes, long batch);

// "Read REFLIST from &GSAS/rfl file ": asks for the input, the output and the batch number.
void reflistCommand(Session& session, Ui& ui);
// The conversion once the files and the batch number are known: appends the records to
// `output`; false when it ended early (the records read so far are kept) or a value did not fit
// its column (nothing is written, and the report says which).
bool convertReflist(const std::filesystem::path& input, const std::filesystem::path& output,
                    long batch, Ui& ui);

}  // namespace difral
