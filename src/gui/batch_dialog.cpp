/*
 * Collects files, formats and a folder in a dialog and hands them to convertBatch as one request.
 * The conversion runs on the GUI thread, and its progress callback processes events so that the
 * window stays alive. That makes the dialog's own slots reachable in the middle of a run: running_
 * tells them so, and cancelled_ carries a wish to stop back to the callback. Afterwards each row
 * shows its result line while its user data keeps the path, so the same list can be converted
 * again.
 */
#include "gui/batch_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/main_window.h"
#include "pattern/batch_convert.h"
#include "pattern/detect.h"
#include "pattern/format.h"

namespace difral::gui {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Builds the controls, fills both format lists and wires the buttons. The layouts and controls end
// up owned by the dialog.
BatchDialog::BatchDialog(MainWindow& main) : QDialog(&main), main_(main) {
  setObjectName("frmBatch");
  setWindowTitle("Batch convert");
  files_ = new QListWidget(this);
  files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* add = new QPushButton("&Add files...", this);
  auto* remove = new QPushButton("&Remove", this);
  from_ = new QComboBox(this);
  from_->addItem("auto-detect", "auto");
  to_ = new QComboBox(this);
  // Each entry shows a name and carries the format id as its data, which setTarget and convert
  // use. A format is offered for reading only with a reader and an open group other than Other,
  // and for writing only with a writer, so the two lists can differ.
  for (const auto& f : formats()) {
    if (f.reader && f.openGroup != OpenGroup::Other)
      from_->addItem(qs(formatName(f)), qs(std::string(f.id)));
    if (f.writer) to_->addItem(qs(formatName(f)), qs(std::string(f.id)));
  }
  folder_ = new QLineEdit(this);
  auto* browse = new QPushButton("&Choose...", this);
  force_ = new QCheckBox("Replace &existing files", this);
  progress_ = new QProgressBar(this);
  // A range of 0 to 0 would make the bar show its endless busy animation, so an idle bar gets 0 to
  // 1.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  convertButton_ = new QPushButton("Con&vert", this);
  cancelButton_ = new QPushButton("Cancel", this);

  auto* fileButtons = new QVBoxLayout;
  fileButtons->addWidget(add);
  fileButtons->addWidget(remove);
  fileButtons->addStretch();
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(files_, 1);
  fileRow->addLayout(fileButtons);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folder_, 1);
  folderRow->addWidget(browse);
  auto* form = new QFormLayout;
  form->addRow("Read as:", from_);
  form->addRow("Write as:", to_);
  form->addRow("Into folder:", folderRow);
  form->addRow("", force_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(convertButton_);
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fileRow, 1);
  layout->addLayout(form);
  layout->addWidget(progress_);
  layout->addLayout(buttons);
  resize(560, 420);

  connect(add, &QPushButton::clicked, this, &BatchDialog::chooseFiles);
  // Deleting a QListWidgetItem also takes it out of its list.
  connect(remove, &QPushButton::clicked, this, [this] { qDeleteAll(files_->selectedItems()); });
  connect(browse, &QPushButton::clicked, this, &BatchDialog::chooseFolder);
  connect(convertButton_, &QPushButton::clicked, this, &BatchDialog::convert);
  connect(cancelButton_, &QPushButton::clicked, this, &BatchDialog::reject);
}

// Cancel and Escape both arrive here. During a run only the flag is set, and the dialog stays open
// until convert has used its members for the last time.
void BatchDialog::reject() {
  if (running_) {
    cancelled_ = true;
    return;
  }
  QDialog::reject();
}

void BatchDialog::closeEvent(QCloseEvent* event) {
  if (running_) {
    cancelled_ = true;
    // Without ignore() the window would close while convert is still on the stack.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void BatchDialog::addFiles(const QStringList& files) {
  for (const QString& f : files) files_->addItem(f);
}

void BatchDialog::setTarget(const QString& formatId) {
  // findData gives -1 for an id that is not in the list, and the current choice then stays.
  const int i = to_->findData(formatId);
  if (i >= 0) to_->setCurrentIndex(i);
}

void BatchDialog::setOutputFolder(const QString& folder) { folder_->setText(folder); }

void BatchDialog::chooseFiles() {
  addFiles(QFileDialog::getOpenFileNames(this, "Files to convert"));
}

void BatchDialog::chooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, "Output folder", folder_->text());
  // A cancelled folder dialog returns an empty string, which must not wipe the folder already
  // typed.
  if (!folder.isEmpty()) folder_->setText(folder);
}

// The early returns come before running_ is set, so they leave the dialog as it was. An empty file
// list ends without a message, a missing folder with one.
void BatchDialog::convert() {
  if (running_) return;
  BatchRequest request;
  for (int i = 0; i < files_->count(); ++i) {
    // The list shows result lines after a run: the path is the text before the first tab.
    const QString text = files_->item(i)->data(Qt::UserRole).toString();
    request.inputs.emplace_back((text.isEmpty() ? files_->item(i)->text() : text).toStdString());
  }
  if (request.inputs.empty()) return;
  request.fromId = from_->currentData().toString().toStdString();
  request.toId = to_->currentData().toString().toStdString();
  request.outDir = folder_->text().toStdString();
  request.force = force_->isChecked();
  request.noHeader = main_.session().noHeader;
  request.ignoreLines = main_.session().ignoreLines;
  Ui& ui = main_.ui();
  if (request.outDir.empty() || !std::filesystem::is_directory(request.outDir)) {
    ui.inform("Choose an existing folder for the converted files.");
    return;
  }
  running_ = true;
  // Cleared for each run, or an earlier cancel would stop this one at its first callback.
  cancelled_ = false;
  convertButton_->setEnabled(false);
  progress_->setRange(0, static_cast<int>(request.inputs.size()));
  progress_->setValue(0);
  // Processing events here lets a press on Cancel reach reject(); its flag is read right after, so
  // false goes back from the same call.
  const BatchResult result = convertBatch(request, [this](std::size_t done, std::size_t) {
    progress_->setValue(static_cast<int>(done));
    QApplication::processEvents();
    return !cancelled_;
  });
  running_ = false;
  convertButton_->setEnabled(true);

  ui.report(kSeparator);
  ui.report("Batch conversion into " + request.outDir.string() + ":");
  // Result i belongs to row i, and the loop ends with the shorter of the two.
  for (int i = 0; i < files_->count() && i < static_cast<int>(result.items.size()); ++i) {
    const BatchItem& item = result.items[static_cast<std::size_t>(i)];
    const std::string line = batchLine(item);
    ui.report(line);
    QListWidgetItem* row = files_->item(i);
    row->setData(Qt::UserRole, qs(item.input.string()));
    row->setText(qs(line));
    if (item.outcome == BatchOutcome::Failed) row->setForeground(Qt::darkRed);
  }
  const std::string summary = batchSummary(result) + (result.cancelled ? " (cancelled)" : "");
  ui.report(summary);
  progress_->setFormat(qs(summary));
}

void batchConvertCommand(MainWindow& main) {
  // Shown without blocking, so the main window stays usable; the dialog frees itself when closed.
  auto* dialog = new BatchDialog(main);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

}  // namespace difral::gui
