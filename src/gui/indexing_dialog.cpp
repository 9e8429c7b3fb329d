/*
 * Shows one modeless setup dialog for each of three indexing programs over a workbench. The
 * entered values live in one IndexingSetup that the dialogs share and that outlasts them; the
 * widgets only mirror it. Edits write into the setup at once, and the functions in refreshers_
 * carry it back to the widgets whenever showFields runs, as after each command. The buttons go
 * through runCommand, and showIndexingDialog makes a dialog or brings the open one forward.
 */
#include "gui/indexing_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/answers.h"
#include "app/command_guard.h"
#include "gui/qt_ui.h"
#include "gui/workbench_window.h"
#include "indexing/indexing_fields.h"
#include "text/numbers.h"

namespace difral::gui {

namespace {

using indexing::Program;

// Passes the length along, as a string_view need not end in a zero byte.
QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The setup and the open dialogs of one workbench, kept beside it.
class IndexingDialogs : public QObject {
 public:
  // Being a child of the workbench, the holder is deleted with it. The object name is what
  // dialogsOf searches for, so no other direct child of the workbench may use it.
  explicit IndexingDialogs(QObject* parent) : QObject(parent) { setObjectName("indexingDialogs"); }
  // Kept here and not in a dialog, because dialogs delete themselves on close and their slots hold
  // references into this object.
  indexing::IndexingSetup setup;
  // Indexed by the Program value. A QPointer turns null when its dialog is deleted, which is how a
  // closed dialog is told from an open one.
  std::array<QPointer<IndexingDialog>, 3> dialogs;
};

// Creates the holder on first use; later calls find the same one again.
IndexingDialogs& dialogsOf(WorkbenchWindow& workbench) {
  if (auto* d =
          workbench.findChild<IndexingDialogs*>("indexingDialogs", Qt::FindDirectChildrenOnly))
    return *d;
  return *new IndexingDialogs(&workbench);
}

// Treor leaves the switch and takes the last return, so the function returns a name on every path.
const char* objectNameOf(Program program) {
  switch (program) {
    case Program::Dicvol:
      return "frmDicvolSetup";
    case Program::Ito:
      return "FrmItoSetup";
    case Program::Treor:
      break;
  }
  return "TreorSetup";
}

const char* folderLabelOf(Program program) {
  return program == Program::Dicvol ? "EXE location:" : "Exe location";
}

// What the program does, on the frame around its folder.
const char* referenceOf(Program program) {
  switch (program) {
    case Program::Dicvol:
      return "DICVOL: indexing by successive dichotomy of the parameter space";
    case Program::Ito:
      return "ITO: indexing by zone search in reciprocal space";
    case Program::Treor:
      break;
  }
  return "TREOR90: trial-and-error indexing from base lines";
}

}  // namespace

// Each part added below also registers its refreshers; the closing showFields then fills the
// widgets from the setup. The setup must therefore be ready before the dialog is built.
IndexingDialog::IndexingDialog(WorkbenchWindow& workbench, Program program,
                               indexing::IndexingSetup& setup)
    : QDialog(&workbench), workbench_(workbench), program_(program), setup_(setup) {
  setObjectName(objectNameOf(program));
  setWindowTitle(qs(indexing::programInfo(program).caption));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);

  auto* frame = new QGroupBox(this);
  frame->setToolTip(referenceOf(program));
  auto* row = new QHBoxLayout(frame);
  row->addWidget(new QLabel(folderLabelOf(program), frame));
  txtExeLocation_ = new QLineEdit(frame);
  txtExeLocation_->setObjectName("txtExeLocation");
  txtExeLocation_->setMinimumWidth(280);
  row->addWidget(txtExeLocation_, 1);
  auto* browseButton = new QPushButton("...", frame);
  browseButton->setObjectName("cmdBrowse");
  browseButton->setFixedWidth(32);
  connect(browseButton, &QPushButton::clicked, this, &IndexingDialog::browse);
  row->addWidget(browseButton);
  layout->addWidget(frame);
  // The folder comes from the saved settings and is no part of the setup, so showFields leaves it
  // alone.
  const SettingLine line = indexing::programInfo(program).folderSetting;
  txtExeLocation_->setText(qs(workbench_.session().settings.value(line)));

  auto* page = new QWidget(this);
  // The grid has to be there first: the methods that fill the page cast its layout to QGridLayout.
  page->setLayout(new QGridLayout(page));
  layout->addWidget(page);
  switch (program) {
    case Program::Dicvol:
      addFields(page, setup_.dicvol, indexing::dicvolFields());
      addDicvolErrors(page);
      break;
    case Program::Ito:
      addFields(page, setup_.ito, indexing::itoFields());
      break;
    case Program::Treor:
      addFields(page, setup_.treor, indexing::treorFields());
      addTreorBaseLines(page);
      break;
  }

  auto* buttons = new QHBoxLayout;
  struct Button {
    const char* caption;
    const char* name;
    void (IndexingDialog::*slot)();
  } list[] = {{"&Make file", "cmdMakeFile", &IndexingDialog::makeFile},
              {"Write all three", "cmdWriteAll", &IndexingDialog::writeAllThree},
              {"&Go to DOS", "cmdGoToDos", &IndexingDialog::goToDos},
              {"&Cancel", "cmdCancel", nullptr}};
  for (const Button& b : list) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(b.name);
    // Keeps Enter in a text field from pressing one of these four buttons.
    button->setAutoDefault(false);
    if (b.slot) connect(button, &QPushButton::clicked, this, b.slot);
    buttons->addWidget(button);
  }
  findChild<QPushButton*>("cmdCancel")->disconnect();
  // Cancel has no slot in the table and closes the window instead, so that closeEvent runs for it
  // as well.
  connect(findChild<QPushButton*>("cmdCancel"), &QPushButton::clicked, this, &QDialog::close);
  layout->addLayout(buttons);
  showFields();
}

// Lays the fields out in two halves, each three grid columns wide: a label and up to two edits.
// The slots keep a reference to params, which must outlive the dialog, and their own copies of the
// field's accessors.
template <typename Params>
void IndexingDialog::addFields(QWidget* page, Params& params,
                               const std::vector<indexing::Field<Params>>& fields) {
  auto* grid = static_cast<QGridLayout*>(page->layout());
  int rowCount = 0;
  // Rounded up, so the left half takes the odd field: 7 fields give 4, putting fields 0 to 3 at
  // column 0 and field 4 at row 0, column 3. With no fields this is 0, but then the loop that
  // divides by it does not run.
  const int half = static_cast<int>((fields.size() + 1) / 2);
  for (const auto& field : fields) {
    const int r = rowCount % half, c = (rowCount / half) * 3;
    ++rowCount;
    const QString name = QString::fromStdString(indexing::optionOf(field));
    if (field.check) {
      auto* box = new QCheckBox(qs(field.caption), page);
      box->setObjectName(name);
      box->setToolTip(qs(field.tip));
      grid->addWidget(box, r, c, 1, 3);
      auto get = field.check;
      connect(box, &QCheckBox::toggled, this, [&params, get](bool on) { get(params) = on; });
      refreshers_.push_back([box, &params, get] {
        // setChecked would emit toggled and write the value straight back into the setup; the
        // blocker stops that.
        const QSignalBlocker b(box);
        box->setChecked(get(params));
      });
      continue;
    }
    auto* label = new QLabel(qs(field.caption), page);
    grid->addWidget(label, r, c);
    int col = c + 1;
    // Part 0 is the field's main text, part 1 its second one, named with "-max". A missing
    // accessor is skipped; a lone edit spans the two columns that a pair would share.
    for (int part = 0; part < 2; ++part) {
      const auto& get = part == 0 ? field.text : field.text2;
      if (!get) continue;
      auto* edit = new QLineEdit(page);
      edit->setObjectName(part == 1 ? name + "-max" : name);
      edit->setToolTip(qs(field.tip));
      edit->setMinimumWidth(80);
      edit->setMaximumWidth(110);
      grid->addWidget(edit, r, col++, 1, field.text2 ? 1 : 2);
      // textEdited reports typing only, so a text set by the program is not written back.
      connect(edit, &QLineEdit::textEdited, this,
              [&params, get](const QString& t) { get(params) = t.toStdString(); });
      refreshers_.push_back([edit, &params, get] {
        const QSignalBlocker b(edit);
        edit->setText(QString::fromStdString(get(params)));
      });
      // The name by which the DICVOL error refresher finds this label to hide or show it.
      if (field.caption == "EPS") label->setObjectName("lblEps");
    }
  }
}

// The buttons' ids are the DicvolError values, so the captions must stand in the enum's order. A
// click stores the choice and refreshes the dialog, since the EPS field depends on it.
void IndexingDialog::addDicvolErrors(QWidget* page) {
  auto* box = new QGroupBox(page);
  auto* column = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(qs(indexing::kDicvolErrorCaptions[i]), box);
    option->setObjectName(QString("optError%1").arg(i));
    group->addButton(option, i);
    column->addWidget(option);
  }
  // Row 20 lies below the fields as long as they use rows 0 to 19, which is room for 40 of them.
  // Empty rows between take no fields, and six columns span both halves.
  static_cast<QGridLayout*>(page->layout())->addWidget(box, 20, 0, 1, 6);
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    setup_.dicvol.error = static_cast<indexing::DicvolError>(id);
    showFields();
  });
  // Checking a button from code does not emit idClicked, so this cannot call itself through
  // showFields.
  refreshers_.push_back([this, group] {
    const int id = static_cast<int>(setup_.dicvol.error);
    group->button(id)->setChecked(true);
    // EPS shows only while a constant error is chosen.
    const bool constant = setup_.dicvol.error == indexing::DicvolError::Constant;
    if (auto* eps = findChild<QLineEdit*>("eps")) eps->setVisible(constant);
    if (auto* label = findChild<QLabel*>("lblEps")) label->setVisible(constant);
  });
}

void IndexingDialog::addTreorBaseLines(QWidget* page) {
  auto* box = new QGroupBox("max H, K, L and max H+K+L base lines", page);
  auto* grid = new QGridLayout(box);
  struct System {
    const char* caption;
    int sets;
    // Returns a reference, because edits are written through it into the setup. Systems with one
    // set ignore the index; for the others, sets must not exceed the size of the array behind it.
    std::function<indexing::BaseLine&(indexing::TreorParams&, int)> set;
  } systems[] = {
      {"cubic", 1, [](indexing::TreorParams& p, int) -> indexing::BaseLine& { return p.cubicSet; }},
      {"tetragonal / hexagonal ", 1,
       [](indexing::TreorParams& p, int) -> indexing::BaseLine& { return p.tetragonalSet; }},
      {"orthorhombic", 3,
       [](indexing::TreorParams& p, int i) -> indexing::BaseLine& {
         return p.orthorhombicSets[static_cast<std::size_t>(i)];
       }},
      {"monoclinic", 4,
       [](indexing::TreorParams& p, int i) -> indexing::BaseLine& {
         return p.monoclinicSets[static_cast<std::size_t>(i)];
       }},
  };
  int r = 0;
  for (const System& s : systems) {
    grid->addWidget(new QLabel(s.caption, box), r, 0);
    // The set now on display, shared by this row's edits, its radio buttons and show. It is on the
    // heap because those slots live on after this function returns.
    auto chosen = std::make_shared<int>(0);
    std::array<QLineEdit*, 4> boxes{};
    for (int k = 0; k < 4; ++k) {
      auto* edit = new QLineEdit(box);
      edit->setObjectName(QString("baseLine%1_%2").arg(r).arg(k));
      edit->setMaximumWidth(40);
      grid->addWidget(edit, r, 1 + k);
      boxes[static_cast<std::size_t>(k)] = edit;
      auto set = s.set;
      connect(edit, &QLineEdit::textEdited, this, [this, set, chosen, k](const QString& t) {
        // Read as a number and rounded to a whole one, into the set shown.
        int value = 0;
        try {
          const double v = text::leadingNumber(t.toStdString());
          // Only values that fit 16 bits are taken. Text that gives no number or one outside the
          // range, such as 40000, stores 0; the typed text stays until the next refresh shows what
          // was stored.
          if (v >= -32768 && v <= 32767) value = static_cast<int>(roundWhole(v));
        } catch (const std::exception&) {
        }
        indexing::BaseLine& b = set(setup_.treor, *chosen);
        (k == 0 ? b.h : k == 1 ? b.k : k == 2 ? b.l : b.sum) = value;
      });
    }
    // Reads h, k, l and the sum in the order in which the edit slot above stores them, so box k
    // and value k must keep matching. It serves as a refresher and also after a change of set.
    auto show = [this, set = s.set, chosen, boxes] {
      const indexing::BaseLine& b = set(setup_.treor, *chosen);
      const int values[] = {b.h, b.k, b.l, b.sum};
      for (std::size_t k = 0; k < 4; ++k) {
        const QSignalBlocker blocker(boxes[k]);
        boxes[k]->setText(QString::number(values[k]));
      }
    };
    refreshers_.push_back(show);
    // Systems with a single set get no radio buttons, and their chosen index stays 0.
    if (s.sets > 1) {
      auto* group = new QButtonGroup(box);
      for (int i = 0; i < s.sets; ++i) {
        auto* option = new QRadioButton(QString::number(i + 1), box);
        option->setObjectName(QString("baseLineSet%1_%2").arg(r).arg(i + 1));
        option->setChecked(i == 0);
        group->addButton(option, i);
        grid->addWidget(option, r, 5 + i);
      }
      // Switching sets loses nothing, as each edit has already been stored in the set it was typed
      // into.
      connect(group, &QButtonGroup::idClicked, this, [chosen, show](int id) {
        *chosen = id;
        show();
      });
    }
    ++r;
  }
  static_cast<QGridLayout*>(page->layout())->addWidget(box, 20, 0, 1, 6);
}

QString IndexingDialog::folderText() const { return txtExeLocation_->text(); }

void IndexingDialog::showFields() {
  for (const auto& refresh : refreshers_) refresh();
}

// Messages belong to this dialog while the command runs, and the previous owner is put back
// afterwards. The fields are shown again because a command may have changed the setup.
void IndexingDialog::runCommand(const std::function<void(Ui&)>& command) {
  QtUi& ui = workbench_.ui();
  QWidget* owner = ui.owner();
  ui.setOwner(this);
  runGuarded(ui, [&] { command(ui); });
  ui.setOwner(owner);
  showFields();
}

void IndexingDialog::browse() {
  runCommand([this](Ui& ui) {
    // No folder returned leaves the text as it was.
    if (auto folder = indexing::browseFolder(program_, workbench_.session(), ui))
      txtExeLocation_->setText(QString::fromStdString(*folder));
  });
}

void IndexingDialog::makeFile() {
  // Uses the folder as typed in the box, which may differ from the saved setting.
  runCommand([this](Ui& ui) {
    indexing::makeFile(program_, setup_, folderText().toStdString(), workbench_.workbench(),
                       workbench_.session(), ui);
  });
}

void IndexingDialog::goToDos() {
  const std::string folder = folderText().toStdString();
  // An unset TERMINAL gives an empty string, which is passed on as it is.
  const std::string terminal = qEnvironmentVariable("TERMINAL").toStdString();
  runCommand([&](Ui& ui) { indexing::goToDos(folder, terminal, ui); });
}

// For a program whose dialog is open, the folder typed there counts; otherwise the saved setting
// does. The array follows the Program values 0 to 2.
void IndexingDialog::writeAllThree() {
  std::array<std::string, 3> folders;
  for (int i = 0; i < 3; ++i) {
    const auto program = static_cast<Program>(i);
    if (IndexingDialog* open = openIndexingDialog(workbench_, program))
      folders[static_cast<std::size_t>(i)] = open->folderText().toStdString();
    else
      folders[static_cast<std::size_t>(i)] =
          workbench_.session().settings.value(indexing::programInfo(program).folderSetting);
  }
  runCommand([this, &folders](Ui& ui) {
    indexing::writeAllThree(setup_, folders, workbench_.workbench(), workbench_.session(), ui);
  });
  // runCommand refreshes this dialog only; the others that are open show the same setup and need
  // it too.
  for (int i = 0; i < 3; ++i)
    if (IndexingDialog* open = openIndexingDialog(workbench_, static_cast<Program>(i)))
      open->showFields();
}

// Escape reaches a dialog as reject, which by default sends no close event. Going through close
// lets closeEvent run as it does for Cancel.
void IndexingDialog::reject() { close(); }

void IndexingDialog::closeEvent(QCloseEvent* event) {
  // Close events can come more than once, as reject leads back to close; the flag lets the closing
  // work on the setup and workbench run a single time.
  if (!closing_) {
    closing_ = true;
    indexing::closeDialog(program_, setup_, workbench_.workbench());
    workbench_.sync();
  }
  QDialog::closeEvent(event);
}

// Returns null when that program's dialog is not open; it never creates one.
IndexingDialog* openIndexingDialog(WorkbenchWindow& workbench, Program program) {
  return dialogsOf(workbench).dialogs[static_cast<std::size_t>(program)].data();
}

void showIndexingDialog(WorkbenchWindow& workbench, Program program) {
  IndexingDialogs& all = dialogsOf(workbench);
  auto& slot = all.dialogs[static_cast<std::size_t>(program)];
  if (!slot) {
    // openDialog runs before the dialog is built, since the constructor fills its fields from
    // all.setup. For a dialog already open this is skipped, so its values stay and it is only
    // brought to the front.
    workbench.run([&](cell::Workbench& wb, Session& session, Ui& ui) {
      indexing::openDialog(program, all.setup, wb, session, ui);
    });
    slot = new IndexingDialog(workbench, program, all.setup);
  }
  slot->show();
  slot->raise();
  slot->activateWindow();
}

}  // namespace difral::gui
