#pragma once
// A Ui for benchmarks: reports nothing, asks nothing, answers every message with its default.
#include "app/ui.h"

namespace difral::bench {

class SilentUi : public Ui {
 public:
  void report(std::string_view) override {}
  void setBusy(bool) override {}
  void processEvents() override {}
  std::optional<std::string> inputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    return std::nullopt;
  }
  Answer message(std::string_view, std::string_view, Buttons, Answer a) override { return a; }
  std::optional<std::filesystem::path> chooseFile(const FileChoice&) override {
    return std::nullopt;
  }
  std::string clipboardText() override { return {}; }
  void setClipboardText(std::string_view) override {}
  bool progress(std::string_view, long, long) override { return true; }
};

}  // namespace difral::bench
