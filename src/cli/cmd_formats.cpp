#include <ostream>
#include <string>

#include "cli/cli_commands.h"
#include "pattern/format.h"

namespace difral::cli {

namespace {

// A menu caption as it reads on screen: the "&" access-key marks dropped ("&&" is one "&").
std::string plainCaption(std::string_view caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

const char* ways(const FormatInfo& f) {
  return f.reader && f.writer ? "read,write" : f.reader ? "read" : "write";
}

}  // namespace

// One line a format: id, what it does (read, write or read,write) and its menu captions, the
// "&Open" one first; then the other names some formats are known by.
int runFormats(CliContext& ctx) {
  for (const auto& f : formats()) {
    if (!f.reader && !f.writer) continue;
    const std::string open = plainCaption(f.openCaption), save = plainCaption(f.saveCaption);
    const std::string captions = open.empty()                   ? save
                                 : save.empty() || save == open ? open
                                                                : open + " | " + save;
    ctx.out << f.id << '\t' << ways(f) << '\t' << captions << '\n';
  }
  for (const auto& a : formatAliases())
    if (const FormatInfo* f = findFormat(a.id))
      ctx.out << a.alias << '\t' << ways(*f) << '\t' << "alias of " << a.id << '\n';
  return kOk;
}

}  // namespace difral::cli
