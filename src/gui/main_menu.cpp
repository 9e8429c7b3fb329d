/*
 * Turns the table of file formats and a fixed list of commands into the rows from which MainWindow
 * builds its menus. The open and save entries follow formats(), so a format's caption, reader and
 * writer decide whether and how it appears; the other rows are written out in mainMenuRows(). A
 * row holds a lambda that takes the window, so the session is looked at when MainWindow::run()
 * calls the command, not when the menu is built.
 */
#include "gui/main_menu.h"

#include <QStandardPaths>

#include "app/help_commands.h"
#include "gui/about_box.h"
#include "gui/batch_dialog.h"
#include "gui/compute_frame.h"
#include "gui/graph_window.h"
#include "gui/main_window.h"
#include "gui/workbench_window.h"
#include "pattern/detect_commands.h"
#include "pattern/format.h"
#include "pattern/gsas_listings.h"
#include "pattern/header_menu.h"
#include "pattern/pattern_tools.h"

namespace difral::gui {

namespace {

// The variables are read when the command is picked. An unset one gives an empty string.
EditorEnvironment desktopEditorEnvironment() {
  return {.visual = qEnvironmentVariable("VISUAL").toStdString(),
          .editor = qEnvironmentVariable("EDITOR").toStdString(),
          .terminal = qEnvironmentVariable("TERMINAL").toStdString(),
          .documentsFolder =
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString()};
}

// Walks the formats in table order and remembers just the last group, so formats of one group must
// stand together: Line, Line, Binary gives two separators, one before the first Line and one
// before Binary, while Line, Binary, Line would give three.
void addOpenRows(std::vector<MenuRow>& rows) {
  OpenGroup group = OpenGroup::Main;
  for (const auto& f : formats()) {
    if (f.openCaption.empty() || f.openGroup == OpenGroup::Other) continue;
    if (f.openGroup != group) {
      // The "&Line" submenu and the binary readers each follow a separator.
      if (f.openGroup == OpenGroup::Line || f.openGroup == OpenGroup::Binary)
        rows.push_back({"&File > &Open", "-"});
      group = f.openGroup;
    }
    MenuRow row{f.openGroup == OpenGroup::Line ? "&File > &Open > &Line" : "&File > &Open",
                std::string(f.openCaption)};
    // A format without a reader keeps an empty command, so its item is listed but disabled. The
    // lambda refers to the table entry itself, so the entries of formats() must outlive the menu.
    if (f.reader)
      row.command = [&f](MainWindow& w) {
        // The path is taken from the session after the command has returned true; on false the
        // recent files stay as they were.
        if (openFormatCommand(f, w.session(), w.ui()))
          w.noteOpened(w.session().inputFileName, std::string(f.id));
      };
    rows.push_back(std::move(row));
  }
  rows.push_back({"&File > &Open", "-"});
  rows.push_back({"&File > &Open", "Other formats (auto-detect)...", [](MainWindow& w) {
                    if (const FormatInfo* f = openDetectedCommand(w.session(), w.ui()))
                      w.noteOpened(w.session().inputFileName, std::string(f->id));
                  }});
}

// Unlike addOpenRows(), this remembers no group: each Plot format with a save caption gets a
// separator of its own in front.
void addSaveRows(std::vector<MenuRow>& rows) {
  for (const auto& f : formats()) {
    if (f.saveCaption.empty()) continue;
    if (f.saveGroup == SaveGroup::Plot) rows.push_back({"&File > &Save as", "-"});
    MenuRow row{"&File > &Save as", std::string(f.saveCaption)};
    if (const WriterInfo* writer = f.writer)
      row.command = [writer](MainWindow& w) { saveCommand(*writer, w.session(), w.ui()); };
    rows.push_back(std::move(row));
  }
}

}  // namespace

std::vector<MenuRow> mainMenuRows() {
  std::vector<MenuRow> rows;
  addOpenRows(rows);
  // Filled with the recent files by the window.
  rows.push_back({std::string(kRecentFilesMenu), "(none)"});
  rows.push_back({"&File", "-"});
  addSaveRows(rows);
  rows.push_back({"&File", "&Batch convert...", [](MainWindow& w) { batchConvertCommand(w); }});
  rows.push_back({"&File", "-"});
  rows.push_back({"&File", "Shell to &Notepad",
                  [](MainWindow& w) { textEditorCommand(w.ui(), desktopEditorEnvironment()); }});
  rows.push_back({"&File", "-"});
  rows.push_back({"&File", "&Quit", [](MainWindow& w) { w.quit(); }});

  // The name lets the command find its own item again. The mark is set from the value
  // toggleNoHeader() returns, not worked out from the click.
  rows.push_back(
      {"Header", "I &don't have a header",
       [](MainWindow& w) { w.setChecked("mnuNoHeader", toggleNoHeader(w.session(), w.ui())); },
       "mnuNoHeader", true, false});
  rows.push_back({"Header", "-"});
  rows.push_back(
      {"Header", kIgnoreNoneCaption,
       [](MainWindow& w) { w.setCaption("mnuIgnore", askIgnoreLines(w.session(), w.ui())); },
       "mnuIgnore"});

  rows.push_back({"", "&Graphic ", [](MainWindow& w) { graphicCommand(w); }});
  rows.push_back({"", "&UnitCell", [](MainWindow& w) { unitCellCommand(w); }});

  rows.push_back({"&Tools", "Read &HSTDMP from GSAS lst file",
                  [](MainWindow& w) { hstdmpCommand(w.session(), w.ui()); }});
  rows.push_back({"&Tools", "Read REFLIST from &GSAS/rfl file ",
                  [](MainWindow& w) { reflistCommand(w.session(), w.ui()); }});
  rows.push_back({"&Tools", "-"});
  rows.push_back({"&Tools", "&Compute &d/angle", [](MainWindow& w) { toggleComputeFrame(w); },
                  "mnuCompute", true, false});
  rows.push_back({"&Tools", "Remove strange characters",
                  [](MainWindow& w) { removeStrangeCharactersCommand(w.session(), w.ui()); }});
  rows.push_back(
      {"&Tools", "Truncate data", [](MainWindow& w) { truncateCommand(w.session(), w.ui()); }});
  rows.push_back({"&Tools", "-"});
  rows.push_back(
      {"&Tools", "&Swap X, Y", [](MainWindow& w) { swapXYCommand(w.session(), w.ui()); }});
  rows.push_back({"&Tools", "-"});
  rows.push_back({"&Tools", "Show &report ", [](MainWindow& w) { w.toggleReport(); },
                  "mnuShowReport", true, true});
  rows.push_back({"&Tools", "&Clear report", [](MainWindow& w) { w.clearReport(); }});

  rows.push_back({"&Help", "&About", [](MainWindow& w) { showAboutBox(&w); }});
  rows.push_back({"&Help", "-"});
  rows.push_back({"&Help", "&Contents - html file",
                  [](MainWindow& w) { helpContentsCommand(w.ui(), w.session().dataFolder); }});
  // The address is fetched at the click because the menu is built in the window's constructor,
  // before load() has read the settings.
  rows.push_back({"&Help", "Author &WWW page", [](MainWindow& w) {
                    webPageCommand(w.ui(), w.session().settings.webPageAddress,
                                   w.session().dataFolder);
                  }});
  return rows;
}

}  // namespace difral::gui
