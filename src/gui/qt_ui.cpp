/*
 * Carries requests for text, questions, files and progress over to Qt widgets. Report text goes to
 * the pad first and then to its view, either appended or redrawn whole, with line ends converted
 * on the way. Dialogs open over the current owner window and give an empty optional or a closing
 * answer when the user backs out. Event processing differs: reports and busy changes hold user
 * input back, while progress lets it through so that Cancel works.
 */
#include "gui/qt_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>

#include "app/report_pad.h"
#include "gui/qt_text.h"

namespace difral::gui {

QString padToWidgetText(std::string_view text) {
  QString out = qs(text);
  // Pairs go first: were the single carriage returns replaced before them, one CR LF would become
  // two line feeds and show an empty line.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QChar('\r'), QChar('\n'));
  return out;
}

std::string widgetToPadText(const QString& text) {
  QString t = text;
  // Expects plain line feeds, as the widget gives them; a CR LF pair in the input would come out
  // as CR CR LF.
  t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return t.toUtf8().toStdString();
}

QtUi::QtUi(ReportPad& pad, QPlainTextEdit* padView, QWidget* owner)
    : pad_(pad), padView_(padView), owner_(owner) {}

void QtUi::report(std::string_view text) {
  processEvents();
  const bool fitted = pad_.append(text);
  if (!padView_) return;
  // When append() returns false, adding the new text to the view is not enough, so the view is
  // rebuilt from the pad's own text.
  if (!fitted) {
    refreshPad();
    return;
  }
  // The view's own signals are held back while the program writes, so slots connected to them do
  // not run for this change.
  const QSignalBlocker quiet(padView_);
  QTextCursor cursor(padView_->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(padToWidgetText(text) + QChar('\n'));
  padView_->verticalScrollBar()->setValue(padView_->verticalScrollBar()->maximum());
}

void QtUi::refreshPad() {
  if (!padView_) return;
  const QSignalBlocker quiet(padView_);
  padView_->setPlainText(padToWidgetText(pad_.text()));
  padView_->verticalScrollBar()->setValue(padView_->verticalScrollBar()->maximum());
}

void QtUi::setBusy(bool busy) {
  // Qt stacks override cursors. Taking the old one off first keeps at most one of ours on the
  // stack, so two setBusy(true) calls are undone by one setBusy(false).
  if (busy_) QApplication::restoreOverrideCursor();
  busy_ = busy;
  if (busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
  processEvents();
}

void QtUi::processEvents() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

std::optional<std::string> QtUi::inputBox(std::string_view prompt, std::string_view title,
                                          std::string_view defaultText) {
  bool ok = false;
  const QString answer =
      QInputDialog::getText(owner_, qs(title), qs(prompt), QLineEdit::Normal, qs(defaultText), &ok);
  if (!ok) return std::nullopt;
  return answer.toStdString();
}

Answer QtUi::message(std::string_view text, std::string_view title, Buttons buttons,
                     Answer defaultAnswer) {
  QMessageBox box(owner_);
  box.setWindowTitle(qs(title));
  box.setText(qs(text));
  auto add = [&box, defaultAnswer](QMessageBox::StandardButton b, Answer a) {
    box.addButton(b);
    if (a == defaultAnswer) box.setDefaultButton(b);
  };
  switch (buttons) {
    case Buttons::Ok:
      add(QMessageBox::Ok, Answer::Ok);
      break;
    case Buttons::OkCancel:
      add(QMessageBox::Ok, Answer::Ok);
      add(QMessageBox::Cancel, Answer::Cancel);
      break;
    case Buttons::YesNo:
      add(QMessageBox::Yes, Answer::Yes);
      add(QMessageBox::No, Answer::No);
      break;
    case Buttons::YesNoCancel:
      add(QMessageBox::Yes, Answer::Yes);
      add(QMessageBox::No, Answer::No);
      add(QMessageBox::Cancel, Answer::Cancel);
      break;
  }
  const int result = box.exec();
  switch (result) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      // Cancel also ends here, as does a result that matches no case above. The answer is still
      // one the caller offered: Ok, No or Cancel, by button set.
      return buttons == Buttons::Ok      ? Answer::Ok
             : buttons == Buttons::YesNo ? Answer::No
                                         : Answer::Cancel;
  }
}

std::optional<std::filesystem::path> QtUi::chooseFile(const FileChoice& choice) {
  // The window behind the dialog shows the hourglass while the dialog is open.
  struct OwnerBusy {
    QWidget* w;
    explicit OwnerBusy(QWidget* widget) : w(widget) {
      if (w) w->setCursor(Qt::WaitCursor);
    }
    ~OwnerBusy() {
      if (w) w->unsetCursor();
    }
  } ownerBusy(owner_);
  QFileDialog dialog(owner_, qs(choice.title));
  QStringList filters;
  for (const auto& f : choice.filters) filters << qs(f.description).trimmed();
  dialog.setNameFilters(filters);
  // Counted from 1: a value of 2 picks filters[1]. Zero or a number past the list leaves the
  // dialog's own choice.
  if (choice.selectedFilter >= 1 && choice.selectedFilter <= filters.size())
    dialog.selectNameFilter(filters[choice.selectedFilter - 1]);
  if (choice.mode == FileChoice::Mode::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.confirmOverwrite);
  }
  if (!choice.initialName.empty()) dialog.selectFile(qs(choice.initialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::filesystem::path path = dialog.selectedFiles().front().toStdString();
  // Later relative names (the rescue log) land in the folder the dialog went to.
  std::error_code ec;
  // The error code keeps a failed change of folder from throwing; the chosen path is returned all
  // the same.
  std::filesystem::current_path(path.parent_path(), ec);
  return path;
}

std::string QtUi::clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtUi::setClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(qs(text));
}

bool QtUi::progress(std::string_view label, long done, long total) {
  // Also true when both numbers are 0, so empty work opens no box.
  if (done >= total) {
    if (progress_) progress_->deleteLater();
    return true;
  }
  if (!progress_) {
    progress_ = new QProgressDialog(qs(label), QStringLiteral("Cancel"), 0, 1000, owner_);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(500);
  }
  progress_->setLabelText(qs(label));
  // Scaled to the box's fixed range of 1000: 250 of 2000 gives 125. Doubles keep the product from
  // overflowing a long.
  progress_->setValue(
      total > 0 ? static_cast<int>(1000.0 * static_cast<double>(done) / static_cast<double>(total))
                : 0);
  QApplication::processEvents();
  return !progress_->wasCanceled();
}

}  // namespace difral::gui
