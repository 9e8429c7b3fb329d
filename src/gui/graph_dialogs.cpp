/*
 * Lets the user change how the chart looks and write it out as a picture. Each dialog copies the
 * chart's present values into its widgets when built and does not follow later changes. The
 * options and customize dialogs hand their values over on OK, when QDialog's accepted signal calls
 * apply, which ends in one replot; the Full view button alone acts at once. The export dialog runs
 * save from its Save button and closes only if that returned true.
 */
#include "gui/graph_dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/graph_chart.h"

namespace difral::gui {

namespace {

// Range and decimals come before the value, because a spin box clamps and rounds what it is given:
// with Qt's defaults of 0 to 99.99 and two decimals, an axis end of 120.5 would come out as 99.99.
QDoubleSpinBox* rangeBox(double value) {
  auto* box = new QDoubleSpinBox;
  box->setRange(-1e9, 1e9);
  box->setDecimals(4);
  box->setValue(value);
  return box;
}

// The box has no parent here; the layout it is added to adopts it. OK ends in QDialog::accept,
// whose accepted signal the callers connect to apply, while Cancel leaves apply uncalled.
QDialogButtonBox* okCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

void paintSwatch(QWidget* swatch, const QColor& colour) {
  swatch->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
}

}  // namespace

GeneralOptionsDialog::GeneralOptionsDialog(GraphChart& chart, QWidget* parent)
    : QDialog(parent), chart_(chart) {
  setWindowTitle(QStringLiteral("General Options"));
  auto* form = new QFormLayout;
  xMin_ = rangeBox(chart.xAxis->range().lower);
  xMax_ = rangeBox(chart.xAxis->range().upper);
  yMin_ = rangeBox(chart.yAxis->range().lower);
  yMax_ = rangeBox(chart.yAxis->range().upper);
  form->addRow(QStringLiteral("X from"), xMin_);
  form->addRow(QStringLiteral("X to"), xMax_);
  form->addRow(QStringLiteral("Y from"), yMin_);
  form->addRow(QStringLiteral("Y to"), yMax_);
  logY_ = new QCheckBox(QStringLiteral("Logarithmic Y axis"));
  logY_->setChecked(chart.logarithmicY());
  grid_ = new QCheckBox(QStringLiteral("Grid lines"));
  grid_->setChecked(chart.gridShown());
  legend_ = new QCheckBox(QStringLiteral("Legend"));
  legend_->setChecked(chart.legendShown());
  form->addRow(logY_);
  form->addRow(grid_);
  form->addRow(legend_);
  auto* full = new QPushButton(QStringLiteral("Full view"));
  // Works on the chart straight away, so Cancel does not undo it. The four boxes are read again
  // afterwards; otherwise OK would put the old range back over the full view.
  connect(full, &QPushButton::clicked, this, [this]() {
    chart_.fullView();
    xMin_->setValue(chart_.xAxis->range().lower);
    xMax_->setValue(chart_.xAxis->range().upper);
    yMin_->setValue(chart_.yAxis->range().lower);
    yMax_->setValue(chart_.yAxis->range().upper);
  });
  form->addRow(full);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(okCancel(this));
  connect(this, &QDialog::accepted, this, &GeneralOptionsDialog::apply);
}

void GeneralOptionsDialog::apply() {
  // The scale type is set before the ranges, so the typed limits have the last word.
  chart_.setLogarithmicY(logY_->isChecked());
  chart_.setGridShown(grid_->isChecked());
  chart_.setLegendShown(legend_->isChecked());
  // An empty or reversed X range is ignored and the axis keeps the one it has.
  if (xMax_->value() > xMin_->value()) chart_.xAxis->setRange(xMin_->value(), xMax_->value());
  double low = yMin_->value(), high = yMax_->value();
  // A logarithmic axis cannot start at zero or below, so the lower end moves to a ten-thousandth
  // of the upper one, but at least 0.001: an upper end of 50000 gives 5, one of 2 gives 0.001.
  // With an upper end of 0 the next test fails and the Y range stays as it was.
  if (logY_->isChecked() && low <= 0) low = std::max(high * 1e-4, 1e-3);
  if (high > low) chart_.yAxis->setRange(low, high);
  chart_.replot();
}

CustomizeGraphDialog::CustomizeGraphDialog(GraphChart& chart, QWidget* parent)
    : QDialog(parent), chart_(chart) {
  setWindowTitle(QStringLiteral("Customize graph"));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Series")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Colour")), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Line width")), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Label")), 0, 3);
  // Only the series now shown get a row. They are taken from 0 without gaps, so a row's place in
  // rows_ is also its series number, which apply relies on.
  for (int s = 0; s < chart.shownSeries(); ++s) {
    const GraphChart::SeriesLook look = chart.seriesLook(s);
    Row row{look.colour, new QPushButton, new QDoubleSpinBox, new QLineEdit(look.label)};
    row.swatch->setFixedSize(40, 20);
    paintSwatch(row.swatch, look.colour);
    row.width->setRange(0, 10);
    row.width->setSingleStep(0.5);
    row.width->setValue(look.width);
    // Read before push_back, so it is the place this row is about to get. The slot keeps the index
    // and not a reference, since rows_ may move its elements as it grows.
    const int index = static_cast<int>(rows_.size());
    connect(static_cast<QPushButton*>(row.swatch), &QPushButton::clicked, this, [this, index]() {
      const QColor c = QColorDialog::getColor(rows_[static_cast<std::size_t>(index)].colour, this);
      // A cancelled colour dialog returns an invalid colour; the old one then stays.
      if (!c.isValid()) return;
      rows_[static_cast<std::size_t>(index)].colour = c;
      paintSwatch(rows_[static_cast<std::size_t>(index)].swatch, c);
    });
    grid->addWidget(new QLabel(QString::number(s + 1)), s + 1, 0);
    grid->addWidget(row.swatch, s + 1, 1);
    grid->addWidget(row.width, s + 1, 2);
    grid->addWidget(row.label, s + 1, 3);
    rows_.push_back(row);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(okCancel(this));
  connect(this, &QDialog::accepted, this, &CustomizeGraphDialog::apply);
}

void CustomizeGraphDialog::apply() {
  for (std::size_t s = 0; s < rows_.size(); ++s)
    chart_.setSeriesLook(static_cast<int>(s),
                         {rows_[s].colour, rows_[s].width->value(), rows_[s].label->text()});
  chart_.replot();
}

ExportGraphDialog::ExportGraphDialog(GraphChart& chart, QWidget* parent)
    : QDialog(parent), chart_(chart) {
  setWindowTitle(QStringLiteral("Export"));
  format_ = new QComboBox;
  // The order of these entries is a key: the filters below and the suffixes and tests in save use
  // the same index, 0 for PNG, 1 for PDF, 2 for JPEG.
  format_->addItems({QStringLiteral("PNG"), QStringLiteral("PDF"), QStringLiteral("JPEG")});
  width_ = new QSpinBox;
  width_->setRange(100, 10000);
  // Starts from the chart's own size, raised to 800 by 500 if smaller; the box itself caps it at
  // 10000.
  width_->setValue(std::max(chart.width(), 800));
  height_ = new QSpinBox;
  height_->setRange(100, 10000);
  height_->setValue(std::max(chart.height(), 500));
  file_ = new QLineEdit;
  auto* browse = new QPushButton(QStringLiteral("Browse..."));
  connect(browse, &QPushButton::clicked, this, [this]() {
    static const char* filters[] = {"PNG image (*.png)", "PDF document (*.pdf)",
                                    "JPEG image (*.jpg *.jpeg)"};
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Export"), file_->text(),
                                     QString::fromLatin1(filters[format_->currentIndex()]));
    // An empty path means the file dialog was cancelled, so a name typed earlier is kept.
    if (!path.isEmpty()) file_->setText(path);
  });
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_);
  fileRow->addWidget(browse);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Format"), format_);
  form->addRow(QStringLiteral("Width (pixels)"), width_);
  form->addRow(QStringLiteral("Height (pixels)"), height_);
  form->addRow(QStringLiteral("File"), fileRow);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, [this]() {
    if (save()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

bool ExportGraphDialog::save() {
  QString path = file_->text().trimmed();
  if (path.isEmpty()) {
    QMessageBox::information(this, QStringLiteral("Export"), QStringLiteral("Choose a file."));
    return false;
  }
  static const char* suffixes[] = {".png", ".pdf", ".jpg"};
  const int f = format_->currentIndex();
  // A suffix is added only where the name has none: "scan" with PDF chosen becomes "scan.pdf", but
  // "scan.v2" stays as typed. The format box, not the suffix, decides what is written.
  if (QFileInfo(path).suffix().isEmpty()) path += QString::fromLatin1(suffixes[f]);
  bool ok = false;
  if (f == 0) ok = chart_.savePng(path, width_->value(), height_->value());
  if (f == 1) ok = chart_.savePdf(path, width_->value(), height_->value());
  if (f == 2) ok = chart_.saveJpg(path, width_->value(), height_->value());
  if (!ok)
    QMessageBox::warning(this, QStringLiteral("Export"),
                         QStringLiteral("The picture could not be written to ") + path);
  return ok;
}

}  // namespace difral::gui
