// The manual shipped beside the program: every picture it shows and every place it links to
// inside itself exists, and it reads in the program's own rich-text view.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>

#include "app/data_folder.h"

namespace {

// The source folder is compiled in, so the test finds the manual from whatever working directory
// it is started in.
const QString kManualFolder = QStringLiteral(DIFRAL_SOURCE_DIR "/docs/manual");

// A file that cannot be opened fails the expectation but still returns an empty text, so the
// calling test goes on.
QString manualText() {
  QFile file(kManualFolder + "/" + difral::kManualFileName);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  return QString::fromUtf8(file.readAll());
}

// Collects the first capture group of every match, in text order and with duplicates kept.
QStringList captures(const QString& text, const QString& pattern) {
  QStringList found;
  for (const auto& m : QRegularExpression(pattern).globalMatch(text)) found << m.captured(1);
  return found;
}

TEST(Manual, EveryPictureAndInnerLinkExists) {
  const QString text = manualText();
  const QStringList pictures = captures(text, R"re(<img src="([^"]+)")re");
  // Guards the loop below: if the pattern matched nothing, the loop would pass without checking a
  // single picture.
  EXPECT_GE(pictures.size(), 5);
  for (const QString& picture : pictures)
    EXPECT_TRUE(QFile::exists(kManualFolder + "/" + picture)) << picture.toStdString();

  const QStringList ids = captures(text, R"re(id="([^"]+)")re");
  const QSet<QString> anchors(ids.begin(), ids.end());
  // The pattern takes links that start with "#" and drops that sign, so "#usage" is looked up as
  // the id "usage".
  for (const QString& link : captures(text, R"re(href="#([^"]+)")re"))
    EXPECT_TRUE(anchors.contains(link)) << link.toStdString();
}

TEST(Manual, OpensInARichTextView) {
  QTextBrowser view;
  view.resize(900, 1100);
  // Lets the view find the pictures, which the manual names relative to its own folder.
  view.setSearchPaths({kManualFolder});
  view.setSource(QUrl::fromLocalFile(kManualFolder + "/" + difral::kManualFileName));
  view.show();
  EXPECT_TRUE(view.toPlainText().contains("A first session"));
  EXPECT_EQ(view.documentTitle(), "Difral 2 - manual");
  const QString folder = qEnvironmentVariable("DIFRAL_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(view.grab().save(folder + "/manual.png"));
  }
}

}  // namespace
