#pragma once
// Answers the next modal dialog (a message box, an input box) once it shows.
#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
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

}  // namespace difral::testing
