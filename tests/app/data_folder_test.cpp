#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The shipped files sit in share/difral2 beside bin/ both installed and in the build tree;
// a program copied alone into a folder looks in that folder.
TEST(DataFolder, SharedFolderBesideTheProgramElseTheProgramFolder) {
  const fs::path root = fs::temp_directory_path() / "difral_data_folder_test";
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  EXPECT_EQ(difral::findDataFolder(root / "bin"), root / "bin");
  fs::create_directories(root / "share" / "difral2");
  EXPECT_EQ(difral::findDataFolder(root / "bin"), (root / "share" / "difral2").lexically_normal());
  fs::remove_all(root);
}

}  // namespace
