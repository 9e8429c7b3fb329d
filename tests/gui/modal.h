#pragma once
// Answers the next modal dialog (a message box, an input box) once it shows.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <deque>
#include <functional>

namespace difral::testing {

// Runs `answer` on the modal widget that the next command opens.
inline void whenModalShows(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      answer(modal);
    }
  });
  timer->start();
}

inline void clickMessageButton(QMessageBox::StandardButton button, QString* text = nullptr,
                               QString* title = nullptr) {
  whenModalShows([=](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) return;
    if (text) *text = box->text();
    if (title) *title = box->windowTitle();
    box->button(button)->click();
  });
}

// What a user does with one dialog: types an answer into an input box and presses OK, presses
// a button of a message box, or picks a file in a file dialog.
struct ModalAnswer {
  enum class Kind { Input, Button, File } kind;
  QString text;
  QMessageBox::StandardButton button = QMessageBox::NoButton;
};
inline ModalAnswer typeIn(QString text) { return {ModalAnswer::Kind::Input, std::move(text)}; }
inline ModalAnswer press(QMessageBox::StandardButton button) {
  return {ModalAnswer::Kind::Button, {}, button};
}
inline ModalAnswer pickFile(QString path) { return {ModalAnswer::Kind::File, std::move(path)}; }

// Answers the modal dialogs that show while it lives, in order, one answer each. `shown` lists
// what each dialog said: an input box's prompt, a message box's text, a file dialog's title. A
// dialog the answers do not fit (another kind, or one too many) is cancelled and listed as
// "unexpected: " with its text, so that a test fails on it instead of waiting for ever.
class ModalScript {
 public:
  explicit ModalScript(std::vector<ModalAnswer> answers)
      : answers_(answers.begin(), answers.end()) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answerShown(); });
    timer_.start();
  }

  const QStringList& shown() const { return shown_; }
  // Every answer was used.
  bool finished() const { return answers_.empty(); }

 private:
  void answerShown() {
    // A dialog is answered from inside its own event loop only: answered while it is still
    // being shown, it would close before its loop starts, and that loop would wait for ever.
    if (QThread::currentThread()->loopLevel() <= startLevel_) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (modal == last_) {
      // A file dialog that refused the name (still reading its folder): pick it again.
      auto* files = qobject_cast<QFileDialog*>(modal);
      if (files && !lastFile_.isEmpty() && ++ticks_ % 10 == 0) pickIn(files, lastFile_);
      return;
    }
    last_ = modal;
    lastFile_.clear();
    auto* input = qobject_cast<QInputDialog*>(modal);
    auto* box = qobject_cast<QMessageBox*>(modal);
    auto* files = qobject_cast<QFileDialog*>(modal);
    const QString text = input   ? input->labelText()
                         : box   ? box->text()
                         : files ? files->windowTitle()
                                 : modal->windowTitle();
    const ModalAnswer* next = answers_.empty() ? nullptr : &answers_.front();
    const bool fits =
        next && ((next->kind == ModalAnswer::Kind::Input && input) ||
                 (next->kind == ModalAnswer::Kind::Button && box && box->button(next->button)) ||
                 (next->kind == ModalAnswer::Kind::File && files));
    if (!fits) {
      shown_ << "unexpected: " + text;
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
      return;
    }
    shown_ << text;
    const ModalAnswer answer = answers_.front();
    answers_.pop_front();
    if (input) {
      input->setTextValue(answer.text);
      input->accept();
    } else if (box) {
      box->button(answer.button)->click();
    } else {
      lastFile_ = answer.text;
      pickIn(files, answer.text);
    }
  }

  // Types the whole path into the dialog's file name box and presses its Open (Save) button.
  // (selectFile() leaves that box alone while it has the focus.)
  static void pickIn(QFileDialog* files, const QString& path) {
    if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
      name->setText(path);
    else
      files->selectFile(path);
    static_cast<QDialog*>(files)->accept();
  }

  std::deque<ModalAnswer> answers_;
  QStringList shown_;
  QTimer timer_;
  QPointer<QWidget> last_;
  QString lastFile_;
  int ticks_ = 0;
  int startLevel_ = QThread::currentThread()->loopLevel();
};

}  // namespace difral::testing
