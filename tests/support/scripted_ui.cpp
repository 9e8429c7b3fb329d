/*
 * Plays the user's side of a command from a queue of steps. The answer calls append steps at the
 * back and return the object for chaining; inputBox, message and chooseFile first record what they
 * were given, then ask take() for the front step. That step must match in kind and, except for
 * files, in its exact text, so the script has to be written in the order of the questions.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace difral::testing {

namespace {

std::string_view kindName(bool input, bool message) {
  return input ? "input box" : message ? "message box" : "file dialog";
}

}  // namespace

// Steps still queued when the object goes out of scope fail the test here, listed one per line;
// file steps have no key to show.
ScriptedUi::~ScriptedUi() {
  if (script_.empty()) return;
  std::string left;
  for (const Step& step : script_)
    left += "\n  " + std::string(kindName(step.kind == Kind::Input, step.kind == Kind::Message)) +
            (step.kind == Kind::File ? "" : ": \"" + step.key + "\"");
  ADD_FAILURE() << script_.size() << " scripted answer(s) never asked for:" << left;
}

ScriptedUi& ScriptedUi::answerInput(std::string prompt, std::optional<std::string> answer) {
  script_.push_back({Kind::Input, std::move(prompt), std::move(answer), Answer::Ok, std::nullopt});
  return *this;
}

ScriptedUi& ScriptedUi::answerMessage(std::string text, Answer answer) {
  script_.push_back({Kind::Message, std::move(text), std::nullopt, answer, std::nullopt});
  return *this;
}

// The key stays empty because take() does not compare it for file dialogs.
ScriptedUi& ScriptedUi::answerFile(std::optional<std::filesystem::path> path) {
  script_.push_back({Kind::File, "", std::nullopt, Answer::Ok, std::move(path)});
  return *this;
}

std::vector<std::string> ScriptedUi::lines() const {
  std::vector<std::string> out;
  std::size_t start = 0;
  // A closing line end adds no empty entry: "a\r\n\r\nb\r\n" gives "a", "" and "b".
  while (start < report_.size()) {
    const std::size_t end = report_.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(report_.substr(start));
      break;
    }
    out.push_back(report_.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

void ScriptedUi::report(std::string_view text) {
  report_.append(text);
  report_.append("\r\n");
}

void ScriptedUi::setBusy(bool on) {
  busy = on;
  // Counts calls, not changes of state: two setBusy(true) in a row add 2 to busyOn.
  ++(on ? busyOn : busyOff);
}

std::optional<ScriptedUi::Step> ScriptedUi::take(Kind kind, std::string_view key) {
  if (script_.empty() || script_.front().kind != kind ||
      (kind != Kind::File && script_.front().key != key)) {
    // A mismatch leaves the front step queued, so it can still answer a later question or be
    // reported by the destructor.
    ADD_FAILURE() << "unexpected " << kindName(kind == Kind::Input, kind == Kind::Message) << ": \""
                  << key << "\""
                  << (script_.empty() ? std::string(" (script is empty)")
                                      : " (script expects \"" + script_.front().key + "\")");
    return std::nullopt;
  }
  Step step = std::move(script_.front());
  script_.pop_front();
  return step;
}

std::optional<std::string> ScriptedUi::inputBox(std::string_view prompt, std::string_view title,
                                                std::string_view defaultText) {
  prompts.push_back({std::string(prompt), std::string(title), std::string(defaultText)});
  auto step = take(Kind::Input, prompt);
  // A null result stands both for a scripted refusal and for a box the script did not expect; the
  // second has already failed the test in take().
  return step ? step->text : std::nullopt;
}

Answer ScriptedUi::message(std::string_view text, std::string_view title, Buttons buttons,
                           Answer defaultAnswer) {
  messages.push_back({std::string(text), std::string(title), buttons, defaultAnswer});
  auto step = take(Kind::Message, text);
  // The command still needs an answer after a mismatch: a box with just an Ok button gets Ok, the
  // others are cancelled.
  if (!step) return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
  return step->answer;
}

std::optional<std::filesystem::path> ScriptedUi::chooseFile(const FileChoice& choice) {
  fileChoices.push_back(choice);
  auto step = take(Kind::File, choice.title);
  return step ? step->path : std::nullopt;
}

}  // namespace difral::testing
