#pragma once
// The Ui port on Qt widgets: the report pad of the main window, input and message boxes, the
// file dialog, the busy pointer, the clipboard, a progress box for long work.
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include "app/ui.h"
#include "gui/qt_shell.h"

class QPlainTextEdit;

namespace difral {
class ReportPad;
}

namespace difral::gui {

class QtUi : public Ui {
 public:
  QtUi(ReportPad& pad, QPlainTextEdit* padView, QWidget* owner);

  void report(std::string_view text) override;
  void setBusy(bool busy) override;
  void processEvents() override;
  std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultText) override;
  Answer message(std::string_view text, std::string_view title, Buttons buttons,
                 Answer defaultAnswer) override;
  std::optional<std::filesystem::path> chooseFile(const FileChoice& choice) override;
  std::string clipboardText() override;
  void setClipboardText(std::string_view text) override;
  bool progress(std::string_view label, long done, long total) override;
  QtShell& shell() override { return shell_; }

  // Shows the pad's whole text again (after a clear, a rescue or at start).
  void refreshPad();
  // Dialogs open over this window (the graph window while it is open, say).
  void setOwner(QWidget* owner) { owner_ = owner; }
  QWidget* owner() const { return owner_; }

 private:
  ReportPad& pad_;
  QPlainTextEdit* padView_;
  QPointer<QWidget> owner_;
  bool busy_ = false;
  QPointer<QProgressDialog> progress_;
  QtShell shell_;
};

// Converts between the pad's CR LF text and the widget's line feeds.
QString padToWidgetText(std::string_view text);
std::string widgetToPadText(const QString& text);

}  // namespace difral::gui
