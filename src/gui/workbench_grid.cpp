/*
 * Shows a cell::TextGrid in a Qt table and feeds clicks and keys back to it. The grid holds the
 * texts and the current cell; the model offers its body, and the fixed row and column become the
 * headers. A change in the grid reaches the model through the observer, which plans one reset, and
 * after it the view takes its current cell from the grid again. In the other direction, moving in
 * the view selects the grid's cell, and the click or key rule works on the grid before gridEdited
 * is sent.
 */
#include "gui/workbench_grid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>

#include "cell/grid_keys.h"

namespace difral::gui {

namespace {

// The cell editor opens with the whole text selected.
class SelectAllDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // The base call fills the editor, so the selection has to come after it to cover the text.
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
  }
};

}  // namespace

TextGridModel::TextGridModel(cell::TextGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
  grid_.setObserver([this] { scheduleRefresh(); });
}

// The observer holds a pointer to this model and must be gone before the model is; the grid must
// therefore outlive the model.
TextGridModel::~TextGridModel() { grid_.setObserver(nullptr); }

int TextGridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(grid_.rows() - grid_.fixedRows());
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return grid_.cols() - grid_.fixedCols();
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
  // Body to grid numbering: with one fixed row, view row 0 is grid row 1.
  const long row = index.row() + grid_.fixedRows();
  const int col = index.column() + grid_.fixedCols();
  // The grid may have changed since the view last asked; cells beyond it are simply empty.
  if (!index.isValid() || row >= grid_.rows() || col >= grid_.cols()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return QString::fromStdString(grid_.text(row, col));
  // The columns keep their widths, so a long text (a peak height as weight) is cut in the cell:
  // the pointer over it shows it whole.
  if (role == Qt::ToolTipRole && !grid_.text(row, col).empty())
    return QString::fromStdString(grid_.text(row, col));
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    const int col = section + grid_.fixedCols();
    if (grid_.fixedRows() < 1 || col >= grid_.cols()) return {};
    // Only the first fixed row and, below, the first fixed column serve as header text.
    return QString::fromStdString(grid_.text(0, col));
  }
  const long row = section + grid_.fixedRows();
  if (grid_.fixedCols() < 1 || row >= grid_.rows()) return {};
  return QString::fromStdString(grid_.text(row, 0));
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TextGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const long row = index.row() + grid_.fixedRows();
  const int col = index.column() + grid_.fixedCols();
  if (role != Qt::EditRole || !index.isValid() || row >= grid_.rows() || col >= grid_.cols())
    return false;
  grid_.setText(row, col, value.toString().toStdString());
  emit dataChanged(index, index);
  return true;
}

void TextGridModel::scheduleRefresh() {
  // A hundred notices in a row plan one reset, which runs when control is back in the event loop.
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    // If refresh() ran in the meantime, pending_ is clear and this call does nothing.
    if (pending_) refresh();
  });
}

void TextGridModel::refresh() {
  pending_ = false;
  beginResetModel();
  endResetModel();
  // Sent after the reset, which drops the view's current cell and selection, so that showCoreCell
  // can set them again.
  emit refreshed();
}

// Translates a Qt key into the code the key rule takes, or -1 for a key without one. Digits,
// comma, period and minus from the keypad give -1, while Return and Enter give the same code.
// Key_7 on the main keyboard gives kKeyDigit0 + 7.
int gridKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return keypad ? -1 : cell::kKeyDigit0 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Comma:
      return keypad ? -1 : cell::kKeyComma;
    case Qt::Key_Period:
      return keypad ? -1 : cell::kKeyPeriod;
    case Qt::Key_Minus:
      return keypad ? -1 : cell::kKeyMinus;
    case Qt::Key_Backspace:
      return cell::kKeyBackspace;
    case Qt::Key_Delete:
      return cell::kKeyDelete;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return cell::kKeyEnter;
    default:
      return -1;
  }
}

TextGridView::TextGridView(TextGridModel* model, std::function<void(cell::TextGrid&)> clickRule,
                           std::function<void(cell::TextGrid&, int)> keyRule, QWidget* parent)
    : QTableView(parent),
      model_(model),
      clickRule_(std::move(clickRule)),
      keyRule_(std::move(keyRule)) {
  setModel(model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Typing on a selected cell follows the grid's key rules; only a double click or F2 opens
  // an editor, and it starts with the cell's whole text selected, so typing replaces it.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  auto* delegate = new SelectAllDelegate(this);
  setItemDelegate(delegate);
  // Connected after setItemDelegate, whose own connection stores the text first; gridEdited is
  // therefore sent when the model has already been given the new text.
  connect(delegate, &QAbstractItemDelegate::commitData, this, [this] { emit gridEdited(); });
  setTabKeyNavigation(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setSectionsClickable(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  if (model_->grid().fixedCols() == 0) verticalHeader()->hide();
  connect(model_, &TextGridModel::refreshed, this, &TextGridView::showCoreCell);
  // setModel installs the selection model used here, so this must stay after it.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { takeViewCell(current); });
  // After a reset the selection model is new in content but the same object.
  showCoreCell();
}

void TextGridView::setColumnWidths(const std::vector<int>& widths) {
  std::size_t i = 0;
  // The first width belongs to the fixed column if there is one: 40, 80, 60 then sets the header
  // to 40 and body columns 0 and 1 to 80 and 60.
  if (model_->grid().fixedCols() > 0 && !widths.empty())
    verticalHeader()->setFixedWidth(widths[i++]);
  for (int c = 0; i < widths.size(); ++c, ++i) setColumnWidth(c, widths[i]);
}

void TextGridView::showCoreCell() {
  const cell::TextGrid& g = model_->grid();
  // Setting the current index below fires currentChanged; the flag makes takeViewCell ignore it,
  // so the grid's own position is not sent back to it.
  following_ = true;
  const int row = static_cast<int>(g.row() - g.fixedRows());
  const int col = g.col() - g.fixedCols();
  if (row >= 0 && col >= 0 && row < model_->rowCount() && col < model_->columnCount()) {
    const QModelIndex index = model_->index(row, col);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
  } else {
    // The current cell is a number cell of the fixed column: nothing in the body is current.
    selectionModel()->clearSelection();
    if (row >= 0 && row < model_->rowCount()) scrollTo(model_->index(row, 0));
  }
  following_ = false;
}

void TextGridView::takeViewCell(const QModelIndex& current) {
  if (following_ || !current.isValid()) return;
  cell::TextGrid& g = model_->grid();
  const long row = current.row() + g.fixedRows();
  const int col = current.column() + g.fixedCols();
  // The bounds keep out a cell the grid has lost since the last reset, and a cell that is already
  // current is not selected again.
  if (row < g.rows() && col < g.cols() && (row != g.row() || col != g.col())) g.select(row, col);
}

void TextGridView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  // A click on the cell that is already the view's current one sends no currentChanged, so the
  // position is handed over here too, before the rule runs on the grid.
  takeViewCell(index);
  clickRule_(model_->grid());
  emit gridEdited();
}

void TextGridView::keyPressEvent(QKeyEvent* event) {
  // Keys the open editor let through (its Enter) are the editor's, not the grid rules'.
  if (state() == QAbstractItemView::EditingState) {
    QTableView::keyPressEvent(event);
    return;
  }
  // gridKeyCode has no code for F2 and the switch below would swallow it, so the editor is opened
  // here.
  if (event->key() == Qt::Key_F2 && currentIndex().isValid()) {
    edit(currentIndex(), QAbstractItemView::EditKeyPressed, event);
    event->accept();
    return;
  }
  const int code = gridKeyCode(event->key(), event->modifiers());
  if (code < 0) {
    // Arrow keys and paging move the current cell as in any grid; other keys do nothing.
    switch (event->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        QTableView::keyPressEvent(event);
        return;
      default:
        event->accept();
        return;
    }
  }
  keyRule_(model_->grid(), code);
  event->accept();
  emit gridEdited();
}

bool TextGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (trigger == QAbstractItemView::DoubleClicked || trigger == QAbstractItemView::EditKeyPressed ||
      trigger == QAbstractItemView::AllEditTriggers) {
    // The numbers are saved because a model reset makes the index invalid. A waiting reset has to
    // run now, as one that came after the editor opened would close it; the first press of a
    // double click may have planned one through clickRule_.
    const int row = index.row(), col = index.column();
    model_->flushRefresh();
    return QTableView::edit(model_->index(row, col), trigger, event);
  }
  return QTableView::edit(index, trigger, event);
}

void TextGridView::contextMenuEvent(QContextMenuEvent* event) {
  if (popup_) popup_->popup(event->globalPos());
  // Accepted even without a popup, so the event does not travel on to the parent widget.
  event->accept();
}

}  // namespace difral::gui
