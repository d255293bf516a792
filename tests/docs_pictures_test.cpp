// The README's pictures are what the program draws: every script of
// docs/pictures/ runs headless again, and each picture it shoots must equal
// the committed one, palette and pixels (scripts/docs_pictures.sh makes
// them again after a change of the drawing).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "png_reader.h"

namespace ploterra {
namespace {

namespace fs = std::filesystem;

TEST(DocsPictures, TheCommittedPicturesAreWhatTheProgramDraws) {
  // The pictures are found two levels above the test data directory.
  const fs::path docs = fs::path(PLOTERRA_TEST_DATA) / ".." / ".." / "docs" / "pictures";
  ASSERT_TRUE(fs::is_directory(docs)) << docs;
  // The process id in the folder name keeps parallel runs apart.
  const fs::path dir = fs::temp_directory_path() / ("ploterra-docs-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(docs)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    // The script is copied and the program runs inside the temporary folder, so its shots land
    // there and leave the committed ones untouched.
    fs::copy_file(entry.path(), dir / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
    const std::string cmd = "cd '" + dir.string() +
                            "' && '" PLOTERRA_EXE "' --headless --script '" +
                            entry.path().filename().string() + "' </dev/null >/dev/null 2>&1";
    // std::system returns a raw wait status; WIFEXITED and WEXITSTATUS let only a normal exit with
    // code 0 pass.
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    std::ifstream script(entry.path());
    for (std::string line; std::getline(script, line);) {
      // Each line starting "shot " names a picture the script saves; substr(5) drops that word and
      // its blank.
      if (line.rfind("shot ", 0) != 0) continue;
      const std::string name = line.substr(5);
      SCOPED_TRACE(name);
      test::IndexedImage drawn, committed;
      ASSERT_TRUE(test::ReadIndexedPng((dir / name).string(), &drawn));
      ASSERT_TRUE(test::ReadIndexedPng((docs / name).string(), &committed)) << "not committed";
      EXPECT_EQ(drawn.width, committed.width);
      EXPECT_EQ(drawn.height, committed.height);
      EXPECT_EQ(drawn.palette, committed.palette);
      EXPECT_TRUE(drawn.pixels == committed.pixels)
          << "the program draws it differently now: scripts/docs_pictures.sh makes it again";
      ++pictures;
    }
  }
  // The folder goes before the count is checked; a count of zero means no shot line was found, so
  // nothing was compared.
  fs::remove_all(dir);
  EXPECT_GT(pictures, 0) << "no shot in the scripts";
}

}  // namespace
}  // namespace ploterra
