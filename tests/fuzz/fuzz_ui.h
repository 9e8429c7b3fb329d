#pragma once
// The user of a fuzz run: every report line is dropped, every question is answered with its
// default, and no file is chosen.
#include "app/ui.h"

namespace difral::fuzz {

class FuzzUi : public Ui {
 public:
  void report(std::string_view) override {}
  void setBusy(bool) override {}
  void processEvents() override {}
  std::optional<std::string> inputBox(std::string_view, std::string_view,
                                      std::string_view defaultText) override {
    return std::string(defaultText);
  }
  Answer message(std::string_view, std::string_view, Buttons, Answer defaultAnswer) override {
    return defaultAnswer;
  }
  std::optional<std::filesystem::path> chooseFile(const FileChoice&) override {
    return std::nullopt;
  }
  std::string clipboardText() override { return {}; }
  void setClipboardText(std::string_view) override {}
  bool progress(std::string_view, long, long) override { return true; }
};

}  // namespace difral::fuzz
