/*
 * Checks the help, web page and text editor commands without opening anything on the desktop. A
 * fake shell records what would be opened or started and can be told to fail, and a scripted user
 * interface records the lines and messages shown. The tests compare these records with what was
 * expected, and look in a temporary folder for files made or left behind.
 */
#include "app/help_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/terminal.h"
#include "support/fake_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace difral {
namespace {

using testing::FakeShell;
using testing::ScriptedUi;
using testing::TempDir;

// One folder serves as data folder and documents folder. The test framework builds a new fixture
// for each test, so the records start empty.
struct HelpCommands : ::testing::Test {
  TempDir folder;
  FakeShell shell;
  ScriptedUi ui;
  HelpCommands() { ui.useShell(shell); }
  void makeManual() { std::ofstream(folder.path() / "dfl2hlp.html") << "<html></html>"; }
  // The settings are passed in as values, so the outcome does not depend on the variables of the
  // machine running the tests.
  EditorEnvironment environment(std::string visual, std::string editor, std::string terminal) {
    EditorEnvironment e;
    e.visual = std::move(visual);
    e.editor = std::move(editor);
    e.terminal = std::move(terminal);
    e.documentsFolder = folder.path();
    return e;
  }
};

TEST_F(HelpCommands, ContentsOpensTheManualOfTheDataFolder) {
  makeManual();
  helpContentsCommand(ui, folder.path());
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{
                            "reading the DFL2HLP.html file, it should be located in :" +
                            folder.path().string()}));
  EXPECT_EQ(shell.openedDocuments,
            (std::vector<std::string>{(folder.path() / "dfl2hlp.html").string()}));
}

TEST_F(HelpCommands, ContentsReportsAMissingManualOrNoBrowser) {
  const std::vector<std::string> failed{
      "reading the DFL2HLP.html file, it should be located in :" + folder.path().string(),
      "An error has occured.", "No registered browser or dfl2hlp.html is missing ??"};
  helpContentsCommand(ui, folder.path());  // no manual: the desktop is not even asked
  // The line naming the folder comes before the check for the manual, so it is reported on failure
  // too.
  EXPECT_EQ(ui.lines(), failed);
  EXPECT_TRUE(shell.openedDocuments.empty());

  makeManual();
  shell.startSucceeds = false;
  // Report lines add up across commands; without this the second comparison would also see the
  // three lines of the first run.
  ui.clearReport();
  helpContentsCommand(ui, folder.path());
  EXPECT_EQ(ui.lines(), failed);
}

TEST_F(HelpCommands, WebPageOpensTheSettingsAddressAndFallsBackOnTheProjectPage) {
  webPageCommand(ui, "https://example.org/difral", folder.path());
  EXPECT_EQ(shell.openedDocuments, (std::vector<std::string>{"https://example.org/difral"}));
  EXPECT_TRUE(ui.lines().empty());

  // An empty first settings line is handed over as it is, and nothing is said.
  shell.startSucceeds = false;
  shell.openedDocuments.clear();
  webPageCommand(ui, "", folder.path());
  // The fake shell records a request even when it is set to fail, so this shows that the empty
  // address was tried once and no second page followed.
  EXPECT_EQ(shell.openedDocuments, (std::vector<std::string>{""}));
  EXPECT_TRUE(ui.lines().empty());

  shell.openedDocuments.clear();
  webPageCommand(ui, "no-such-scheme:x", folder.path());
  // Both attempts fail here, yet the lines below are reported only once, for the first.
  EXPECT_EQ(shell.openedDocuments,
            (std::vector<std::string>{"no-such-scheme:x", (folder.path() / "README.md").string()}));
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{
                            "An error has occured.",
                            "The file where this address should be stored is, _DflInternalData.txt",
                            "Trying again, at the address internally stored."}));
}

TEST_F(HelpCommands, EditorIsTheDesktopsHandlerOnANewEmptyFileWithoutAnEditorVariable) {
  // The first name is already taken, so the new file must get a number instead of emptying this
  // one.
  std::ofstream(folder.path() / "Untitled.txt") << "kept";
  textEditorCommand(ui, environment("", "", ""));
  const auto made = folder.path() / "Untitled 2.txt";
  EXPECT_EQ(shell.openedDocuments, (std::vector<std::string>{made.string()}));
  EXPECT_TRUE(std::filesystem::exists(made));
  EXPECT_EQ(std::filesystem::file_size(made), 0u);
  // Four bytes are the word "kept", still untouched.
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "Untitled.txt"), 4u);
  EXPECT_TRUE(shell.started.empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HelpCommands, EditorVariableRunsInATerminalWithItsWordsAsArguments) {
  // /bin/sh stands in for a terminal and for an editor: both exist on every machine.
  textEditorCommand(ui, environment("/bin/sh -x", "ignored", "/bin/sh"));
  // The visual setting wins over the editor setting, whose word "ignored" must not appear in the
  // start.
  ASSERT_EQ(shell.started.size(), 1u);
  const ProgramStart& start = shell.started.front();
  EXPECT_EQ(start.program, "/bin/sh");
  // The terminal gets its run word first, then the editor and its own option, and the new file
  // last.
  EXPECT_EQ(start.arguments, (std::vector<std::string>{
                                 "-e", "/bin/sh", "-x", (folder.path() / "Untitled.txt").string()}));
  EXPECT_EQ(start.workingFolder, folder.path());
  EXPECT_TRUE(shell.openedDocuments.empty());
}

TEST_F(HelpCommands, EditorMissingShowsTheMessageAndLeavesNoFile) {
  shell.startSucceeds = false;
  // The scripted answer must be queued before the command asks; finished() below then confirms
  // that it was used.
  ui.answerMessage("Error: maybe Notepad is missing ?", Answer::Ok);
  textEditorCommand(ui, environment("", "/bin/sh", "/bin/sh"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Difral 2.0");
  EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
  // The empty file has to exist before an editor can open it, so a failed start must take it away
  // again.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Untitled.txt"));
  EXPECT_TRUE(ui.finished());
}

TEST(Terminal, KnownTerminalsGetTheirOwnRunWordAndNoCommandMeansAShell) {
  // A run of blanks and tabs separates words once, and those at the ends give no empty words.
  EXPECT_EQ(splitWords("  emacs  -nw\tfile "), (std::vector<std::string>{"emacs", "-nw", "file"}));
  const auto plain = terminalStart("/bin/sh", "/tmp");
  ASSERT_TRUE(plain);
  // With no command to run there is no "-e" either, and the terminal starts its usual shell.
  EXPECT_TRUE(plain->arguments.empty());
  EXPECT_EQ(plain->workingFolder, "/tmp");
  // A $TERMINAL that is not there gives way to the terminals the machine has, if any.
  if (const auto other = terminalStart("/no/such/terminal", "/tmp", {"vi"})) {
    // Which terminal is found depends on the machine, so only the missing one is ruled out.
    EXPECT_NE(other->program, "/no/such/terminal");
  }
}

}  // namespace
}  // namespace difral
