#pragma once
// A Ui that passes everything on to another one: the base of the Ui wrappers that hold some
// of a command's output back (a reader's "Done..." line, a refusal that may not be shown).
#include "app/ui.h"

namespace difral {

class ForwardingUi : public Ui {
 public:
  explicit ForwardingUi(Ui& ui) : ui_(ui) {}

  void report(std::string_view text) override { ui_.report(text); }
  void setBusy(bool busy) override { ui_.setBusy(busy); }
  void processEvents() override { ui_.processEvents(); }
  std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultText) override {
    return ui_.inputBox(prompt, title, defaultText);
  }
  Answer message(std::string_view text, std::string_view title, Buttons buttons,
                 Answer defaultAnswer) override {
    return ui_.message(text, title, buttons, defaultAnswer);
  }
  std::optional<std::filesystem::path> chooseFile(const FileChoice& choice) override {
    return ui_.chooseFile(choice);
  }
  Shell& shell() override { return ui_.shell(); }
  std::string clipboardText() override { return ui_.clipboardText(); }
  void setClipboardText(std::string_view text) override { ui_.setClipboardText(text); }
  bool progress(std::string_view label, long done, long total) override {
    return ui_.progress(label, done, total);
  }

 private:
  Ui& ui_;
};

}  // namespace difral
