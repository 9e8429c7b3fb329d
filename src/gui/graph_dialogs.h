#pragma once
// The chart's own dialogs of the graph window: "General Options " (axis ranges, linear or
// logarithmic Y, grid, legend), "Customize graph" (series colours, line widths, labels) and
// "Export " (PNG, PDF or JPEG at a chosen size).
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace difral::gui {

class GraphChart;

class GeneralOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  GeneralOptionsDialog(GraphChart& chart, QWidget* parent);
  void apply();

 private:
  GraphChart& chart_;
  QDoubleSpinBox *xMin_, *xMax_, *yMin_, *yMax_;
  QCheckBox *logY_, *grid_, *legend_;
};

class CustomizeGraphDialog : public QDialog {
  Q_OBJECT
 public:
  CustomizeGraphDialog(GraphChart& chart, QWidget* parent);
  void apply();

 private:
  struct Row {
    QColor colour;
    QWidget* swatch;
    QDoubleSpinBox* width;
    QLineEdit* label;
  };
  GraphChart& chart_;
  std::vector<Row> rows_;
};

class ExportGraphDialog : public QDialog {
  Q_OBJECT
 public:
  ExportGraphDialog(GraphChart& chart, QWidget* parent);
  // Writes the picture; false (after a message) when it could not be written.
  bool save();

 private:
  GraphChart& chart_;
  QComboBox* format_;
  QSpinBox *width_, *height_;
  QLineEdit* file_;
};

}  // namespace difral::gui
