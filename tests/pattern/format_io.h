#pragma once
// A fixture for the format tests: opens bytes through a reader's menu command and saves the
// session's pattern through a writer's, with the time fixed and a scripted user.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pattern/format.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral::testing {

inline constexpr const char* kNow = "2026-12-22 09:35:20";

// The reader and the writer of a registry row, found by the row's id as difral2-cli finds them.
inline const ReaderInfo& readerOf(std::string_view id) {
  const FormatInfo* format = findFormat(id);
  if (!format || !format->reader) throw std::logic_error("no reader for " + std::string(id));
  return *format->reader;
}
inline const WriterInfo& writerOf(std::string_view id) {
  const FormatInfo* format = findFormat(id);
  if (!format || !format->writer) throw std::logic_error("no writer for " + std::string(id));
  return *format->writer;
}

struct FormatIo : ::testing::Test {
  FormatIo() { text::setNowForTests(kNow); }
  ~FormatIo() override { text::setNowForTests(std::nullopt); }

  // Opens `bytes`, written to a file of the test folder, with the reader's menu command.
  void open(const ReaderInfo& reader, std::string_view bytes, std::string_view name = "in.dat") {
    ui.answerFile(dir.write(name, bytes));
    openCommand(reader, session, ui);
  }
  // Saves the session's pattern with the writer's menu command; the bytes written.
  std::string save(const WriterInfo& writer, std::string_view name = "out.dat") {
    ui.answerFile(dir.file(name));
    saveCommand(writer, session, ui);
    return std::filesystem::exists(dir.file(name)) ? dir.read(name) : std::string();
  }
  std::string path(std::string_view name) const { return dir.file(name).string(); }

  // A pattern as a reader with a header leaves it: n points from `start` by `step`.
  static Pattern ramp(long n, double start, double step, std::function<double(long)> y) {
    Pattern p;
    p.allocate(n, false, true, false);
    for (long i = 1; i <= n; ++i) p.yData[i] = y(i);
    p.xStart = start;
    p.xStep = step;
    p.xEnd = start + static_cast<double>(n - 1) * step;
    p.title = "Quartz";
    p.haveRange = p.haveData = true;
    return p;
  }

  TempDir dir;
  ScriptedUi ui;
  Session session;
};

// The lines of a file, split at CR LF.
inline std::vector<std::string> fileLines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(bytes.substr(start));
      break;
    }
    out.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

}  // namespace difral::testing
