#include <ostream>

#include "cli/cli_commands.h"
#include "pattern/format.h"

namespace difral::cli {

int runFormats(CliContext& ctx) {
  for (const auto& f : formats()) {
    if (!f.reader && !f.writer) continue;
    const char* ways = f.reader && f.writer ? "read,write" : f.reader ? "read" : "write";
    ctx.out << f.id << '\t' << ways << '\t' << (f.reader ? f.openCaption : f.saveCaption) << '\n';
  }
  return kOk;
}

}  // namespace difral::cli
