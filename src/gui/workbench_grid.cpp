#include "gui/workbench_grid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "cell/grid_keys.h"

namespace difral::gui {

TextGridModel::TextGridModel(cell::TextGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
  grid_.setObserver([this] { scheduleRefresh(); });
}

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
  const long row = index.row() + grid_.fixedRows();
  const int col = index.column() + grid_.fixedCols();
  // The grid may have changed since the view last asked; cells beyond it are simply empty.
  if (!index.isValid() || row >= grid_.rows() || col >= grid_.cols()) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(grid_.text(row, col));
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    const int col = section + grid_.fixedCols();
    if (grid_.fixedRows() < 1 || col >= grid_.cols()) return {};
    return QString::fromStdString(grid_.text(0, col));
  }
  const long row = section + grid_.fixedRows();
  if (grid_.fixedCols() < 1 || row >= grid_.rows()) return {};
  return QString::fromStdString(grid_.text(row, 0));
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TextGridModel::scheduleRefresh() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (pending_) refresh();
  });
}

void TextGridModel::refresh() {
  pending_ = false;
  beginResetModel();
  endResetModel();
  emit refreshed();
}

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
  setEditTriggers(QAbstractItemView::NoEditTriggers);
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
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { takeViewCell(current); });
  // After a reset the selection model is new in content but the same object.
  showCoreCell();
}

void TextGridView::setColumnWidths(const std::vector<int>& widths) {
  std::size_t i = 0;
  if (model_->grid().fixedCols() > 0 && !widths.empty())
    verticalHeader()->setFixedWidth(widths[i++]);
  for (int c = 0; i < widths.size(); ++c, ++i) setColumnWidth(c, widths[i]);
}

void TextGridView::showCoreCell() {
  const cell::TextGrid& g = model_->grid();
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
  if (row < g.rows() && col < g.cols() && (row != g.row() || col != g.col())) g.select(row, col);
}

void TextGridView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  takeViewCell(index);
  clickRule_(model_->grid());
  emit gridEdited();
}

void TextGridView::keyPressEvent(QKeyEvent* event) {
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

void TextGridView::contextMenuEvent(QContextMenuEvent* event) {
  if (popup_) popup_->popup(event->globalPos());
  event->accept();
}

}  // namespace difral::gui
