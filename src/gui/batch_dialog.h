#pragma once
// "Batch convert...": many pattern files into one folder in one format, with a list of the
// files, the formats, the output folder, a progress bar and Cancel.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace difral::gui {

class MainWindow;

class BatchDialog : public QDialog {
  Q_OBJECT

 public:
  explicit BatchDialog(MainWindow& main);

  void addFiles(const QStringList& files);
  void setTarget(const QString& formatId);
  void setOutputFolder(const QString& folder);
  // Converts the listed files; the list then shows each file's result line.
  void convert();
  QListWidget* fileList() const { return files_; }
  QProgressBar* progressBar() const { return progress_; }

 protected:
  // While the work runs, closing the dialog cancels it instead.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void chooseFiles();
  void chooseFolder();

  MainWindow& main_;
  QListWidget* files_;
  QComboBox* from_;
  QComboBox* to_;
  QLineEdit* folder_;
  QCheckBox* force_;
  QProgressBar* progress_;
  QPushButton* convertButton_;
  QPushButton* cancelButton_;
  bool running_ = false;
  bool cancelled_ = false;
};

// The menu command: shows the dialog.
void batchConvertCommand(MainWindow& main);

}  // namespace difral::gui
