/*
 * Picks the reader for a file and runs it. detectFile reads the first bytes and passes them to
 * detectFormat, which tries the content checks, then the shape of number columns, then the
 * extension. An undecided result has a null format and carries the candidates, which
 * undecidedMessage turns into text; chosenLine needs a decided one. readDetectedFile joins these
 * steps and hands a decided file to readFormatFile.
 */
#include "pattern/detect.h"

#include <xylib/xylib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>

#include "pattern/detect_checks.h"
#include "pattern/xylib_formats.h"
#include "text/ascii_case.h"

namespace difral {

namespace {

// The extensions of our own formats; the xylib rows take theirs from xylib.
const std::map<std::string_view, std::vector<std::string>, std::less<>>& ownExtensions() {
  static const std::map<std::string_view, std::vector<std::string>, std::less<>> table = {
      {"dbws", {"dat", "dbw"}},
      {"gsas-esd", {"gsa", "gss", "gsas", "esd"}},
      {"gsas-std", {"gsa", "gss", "gsas", "std", "xra"}},
      {"gsas-fxye", {"fxye", "fxy"}},
      {"lhpm", {"dat", "lhp"}},
      {"udf", {"udf"}},
      {"riet7", {"dat", "rit"}},
      {"scintag", {"ard"}},
      {"siemens", {"uxd"}},
      {"cpi", {"cpi"}},
      {"wppf", {"wpf"}},
      {"free-y", {"y"}},
      {"free-xy", {"xy", "txt", "asc", "xyd"}},
      {"free-xyz", {"xyz"}},
      {"xy", {"xy"}},
      {"y", {"y"}},
      {"xyz", {"xyz"}},
      {"xye", {"xye"}},
      {"dplot", {"grf"}},
      {"mxp18", {"mxp"}},
      {"rd", {"rd", "sd"}},
      {"wppf1", {"wpf"}},
      {"wppf2", {"wpf"}},
  };
  return table;
}

std::string extensionOf(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  return text::lower(ext);
}

bool hasExtension(const FormatInfo& format, const std::string& ext) {
  if (ext.empty()) return false;
  const auto list = formatExtensions(format);
  return std::find(list.begin(), list.end(), ext) != list.end();
}

std::string joined(const std::vector<const FormatInfo*>& formats) {
  std::string text;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (i > 0) text += i + 1 == formats.size() ? " or " : ", ";
    text += formatName(*formats[i]) + " (" + std::string(formats[i]->id) + ")";
  }
  return text;
}

}  // namespace

std::string formatName(const FormatInfo& format) {
  // The open caption only stands in when the save caption is empty; "&Dbws file" becomes "Dbws
  // file".
  std::string name(!format.saveCaption.empty() ? format.saveCaption : format.openCaption);
  std::erase(name, '&');
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::vector<std::string> formatExtensions(const FormatInfo& format) {
  const auto& own = ownExtensions();
  // An entry in our own table wins, and xylib is not asked.
  if (auto it = own.find(format.id); it != own.end()) return it->second;
  std::string name(format.id);
  // xylib names its formats with underscores, so an id such as "bruker-raw" is looked up as
  // "bruker_raw".
  std::replace(name.begin(), name.end(), '-', '_');
  std::vector<std::string> list;
  if (const xylibFormat* fi = xylib_get_format_by_name(name.c_str())) {
    std::string word;
    // exts is one text of extensions separated by blanks; a blank closes a word, and an empty word
    // is skipped.
    for (const char* c = fi->exts; *c; ++c) {
      if (*c == ' ') {
        if (!word.empty()) list.push_back(text::lower(word));
        word.clear();
      } else {
        word += *c;
      }
    }
    // The last extension may have no blank after it to close it in the loop.
    if (!word.empty()) list.push_back(text::lower(word));
  }
  return list;
}

std::string writerExtension(const FormatInfo& format) {
  const auto list = formatExtensions(format);
  // The order of each list matters here: its first entry is the one that counts, so "gsas-esd"
  // gives "gsa".
  return list.empty() ? "txt" : list.front();
}

Detection detectFormat(const std::filesystem::path& path, std::string_view head) {
  Detection d;
  const std::string ext = extensionOf(path);
  std::vector<const FormatInfo*> byContent, byExtension;
  // f must be a reference, since its address is kept in the lists and in the returned Detection.
  for (const auto& f : formats()) {
    if (!f.reader) continue;
    if (f.looksLike && f.looksLike(head)) byContent.push_back(&f);
    if (hasExtension(f, ext)) byExtension.push_back(&f);
  }
  if (byContent.size() == 1) return {byContent.front(), {}, "content"};
  if (byContent.size() > 1) {
    std::vector<const FormatInfo*> both;
    // Several content matches are narrowed by the extension, which decides when it fits exactly
    // one of them.
    for (auto* f : byContent)
      if (hasExtension(*f, ext)) both.push_back(f);
    if (both.size() == 1) return {both.front(), {}, "content"};
    // An extension that fits none of the content matches rules nothing out, so all of them remain
    // candidates.
    d.candidates = both.empty() ? byContent : both;
    return d;
  }
  // Number columns are what the free-field readers take, whatever the extension says, unless
  // the extension names one column format alone (".xye"). Comment and header lines would read
  // as zeros there: such files go to the text columns reader, which skips them.
  static constexpr std::string_view kColumnFormats[] = {"", "free-y", "free-xy", "free-xyz"};
  // The extension "dat" belongs to dbws, lhpm and riet7 alike and could not decide alone; with two
  // plain number columns such a file is read as free-xy here.
  if (const ColumnShape shape = columnShape(head); shape.columns > 0) {
    if (byExtension.size() == 1 && byExtension.front()->id == "xye")
      return {byExtension.front(), {}, "extension"};
    // columnShape gives at most 3 columns, so the index stays inside the table.
    const std::string_view id = shape.textLines ? "text" : kColumnFormats[shape.columns];
    if (const FormatInfo* f = findFormat(id); f && f->reader) return {f, {}, "columns"};
  }
  if (byExtension.size() == 1) return {byExtension.front(), {}, "extension"};
  // An empty list here makes undecidedMessage call the format unknown.
  d.candidates = byExtension;
  return d;
}

Detection detectFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
  std::string head(kContentCheckBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer puts the stream in a failed state, yet gcount still tells how
  // much arrived. The cut removes the padding zeros, which columnShape and other checks would take
  // for the sign of a binary file.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return detectFormat(path, head);
}

std::string chosenLine(const Detection& detection) {
  return "read as " + formatName(*detection.format);
}

std::string undecidedMessage(const std::filesystem::path& path, const Detection& detection) {
  const std::string file = path.filename().string();
  if (detection.candidates.empty())
    return "The format of " + file +
           " is unknown: no reader recognises its content or its extension.";
  return "The format of " + file + " cannot be told apart: it may be " +
         joined(detection.candidates) + ". Choose one of them to read it.";
}

std::optional<Pattern> readDetectedFile(const std::filesystem::path& path, const Session& session,
                                        Ui& ui, const FormatInfo** chosen) {
  Detection d;
  try {
    d = detectFile(path);
  } catch (const std::exception& e) {
    ui.report(failureWithReason("An error has occured.", e.what()));
    return std::nullopt;
  }
  if (!d.format) {
    ui.report(undecidedMessage(path, d));
    return std::nullopt;
  }
  // Set before the read, so the caller knows the format even when reading fails; an undecided file
  // leaves it untouched.
  if (chosen) *chosen = d.format;
  for (auto line : d.format->reader->intro) ui.report(line);
  ui.report(path.filename().string() + ": " + chosenLine(d));
  return readFormatFile(*d.format, path, session, ui);
}

}  // namespace difral
