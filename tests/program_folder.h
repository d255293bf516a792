// The built program run as a user's batch run would, in a scratch folder of
// its own that goes with the test: the files a test writes there, and the
// status, standard output and standard error of a run.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ploterra::test {

struct ProgramRun {
  int status = -1;  // -1: ended by a signal
  std::string out, err;
};

class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("ploterra-run-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes a file in the folder; its path.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Runs the program in the folder with `args` (shell words). `before`: shell
  // words put before it (`ulimit -v 300000 &&`, a tracer); `input`: its
  // standard input.
  ProgramRun Start(const std::string& args, const std::string& before = "",
                   const std::string& input = "/dev/null") {
    const std::string cmd = "cd '" + dir_.string() + "' && " + before + " '" PLOTERRA_EXE "' " +
                            args + " <" + input + " >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(dir_ / "out.txt");
    run.err = Slurp(dir_ / "err.txt");
    return run;
  }

  std::filesystem::path dir_;
};

}  // namespace ploterra::test
