#pragma once
// The report pad's text: every report line is appended here. When the pad is full, the whole
// text is rescued into "rpbavkup.dat" (in the current folder) and the pad starts again with a
// short notice.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace difral {

class ReportPad {
 public:
  // A few megabytes keep the text widget responsive.
  static constexpr std::size_t kDefaultCapacity = 4'000'000;

  explicit ReportPad(std::size_t capacity = kDefaultCapacity,
                     std::filesystem::path rescueFile = "rpbavkup.dat")
      : capacity_(capacity), rescueFile_(std::move(rescueFile)) {}

  // Appends text + CR LF; returns false when the pad was full and its text was rescued instead.
  bool append(std::string_view text);
  // "&Clear report": the text becomes "report deleted " + Now + CR LF.
  void clear();
  // The user typed into the pad.
  void setText(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }

 private:
  void rescue();

  std::size_t capacity_;
  std::filesystem::path rescueFile_;
  std::string text_;
};

}  // namespace difral
