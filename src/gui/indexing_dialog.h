#pragma once
// The three indexing dialogs ("Dicvol-Setup", "ITO-Setup", "Treor 90 - Setup"): modeless, built
// from the field tables of src/indexing, over the workbench. Each holds its fields while open;
// "Quit" of the workbench waits until the last one is closed.
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <array>
#include <functional>

#include "indexing/indexing_commands.h"
#include "indexing/indexing_fields.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace difral::gui {

class WorkbenchWindow;

class IndexingDialog : public QDialog {
  Q_OBJECT

 public:
  IndexingDialog(WorkbenchWindow& workbench, indexing::Program program,
                 indexing::IndexingSetup& setup);

  indexing::Program program() const { return program_; }
  QString folderText() const;
  // Shows the fields of the setup (after a command changed one).
  void showFields();

  // The buttons, as a user presses them.
  void browse();
  void makeFile();
  void writeAllThree();
  void goToDos();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  template <typename Params>
  void addFields(QWidget* page, Params& params, const std::vector<indexing::Field<Params>>& fields);
  void addDicvolErrors(QWidget* page);
  void addTreorBaseLines(QWidget* page);
  void runCommand(const std::function<void(Ui&)>& command);

  WorkbenchWindow& workbench_;
  indexing::Program program_;
  indexing::IndexingSetup& setup_;
  QLineEdit* txtExeLocation_ = nullptr;
  // How each widget shows its value again.
  std::vector<std::function<void()>> refreshers_;
  bool closing_ = false;
};

// "Use DICVOL ", "Use ITO ", "Use TREOR90": opens the dialog (or brings the open one forward).
void showIndexingDialog(WorkbenchWindow& workbench, indexing::Program program);
// The open dialog of a program, if any.
IndexingDialog* openIndexingDialog(WorkbenchWindow& workbench, indexing::Program program);

}  // namespace difral::gui
