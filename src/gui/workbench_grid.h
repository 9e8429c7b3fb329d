#pragma once
// The workbench grids on screen: a table model over a core TextGrid (its fixed row and column
// become the header sections) and a view that hands clicks and key presses to the grid rules.
// A double click or F2 opens an editor on the cell with its whole text selected, as in
// spreadsheets; what it holds when it closes with Enter becomes the cell's text.
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

#include "cell/text_grid.h"

class QMenu;

namespace difral::gui {

class TextGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  TextGridModel(cell::TextGrid& grid, QObject* parent = nullptr);
  ~TextGridModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  cell::TextGrid& grid() { return grid_; }
  // Shows the grid as it is now (the grid's changes arrive here, gathered, after events run).
  void refresh();
  // Shows the changes still waiting, at once.
  void flushRefresh() {
    if (pending_) refresh();
  }

 signals:
  void refreshed();

 private:
  void scheduleRefresh();

  cell::TextGrid& grid_;
  bool pending_ = false;
};

// Key codes of the grid rules for a Qt key press; -1 for keys the grids do not take.
int gridKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

class TextGridView : public QTableView {
  Q_OBJECT

 public:
  // `clickRule` and `keyRule` are the grid's own rules; `popup` is the menu of a right click.
  TextGridView(TextGridModel* model, std::function<void(cell::TextGrid&)> clickRule,
               std::function<void(cell::TextGrid&, int)> keyRule, QWidget* parent = nullptr);

  void setPopupMenu(QMenu* menu) { popup_ = menu; }
  // Column widths in pixels, fixed column first (when the grid has one).
  void setColumnWidths(const std::vector<int>& widths);
  TextGridModel* gridModel() const { return model_; }

 signals:
  // After a click or key changed the grid through its rules.
  void gridEdited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A refresh would close the editor: the one waiting is shown before the editor opens.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  void showCoreCell();
  void takeViewCell(const QModelIndex& current);

  TextGridModel* model_;
  std::function<void(cell::TextGrid&)> clickRule_;
  std::function<void(cell::TextGrid&, int)> keyRule_;
  QMenu* popup_ = nullptr;
  bool following_ = false;
};

}  // namespace difral::gui
