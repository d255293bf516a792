// The session recorder: every key the keyboard can give comes back from its
// script lines as the same codes; a session's lines, waits and coalesced
// pointer moves; the file complete while the session is still going.
#include "platform/machine/session_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/machine_internal.h"
#include "platform/machine/script.h"

namespace ploterra::pc {
namespace {

std::vector<int> CodesOf(const std::string& lines) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(lines, "recorded", &script, &error)) << lines << error;
  std::vector<int> codes;
  for (const ScriptCommand& c : ScriptCommands(script)) {
    EXPECT_EQ(c.kind, ScriptCommand::kKeys) << lines;
    codes.insert(codes.end(), c.codes.begin(), c.codes.end());
  }
  return codes;
}

TEST(SessionRecorder, EveryKeyReplaysAsTheSameCodes) {
  for (int code = 1; code < 256; ++code) {
    const std::string lines = ScriptLinesForKey(&code, 1);
    EXPECT_EQ(CodesOf(lines), std::vector<int>{code}) << lines;
  }
  for (int scan = 1; scan < 256; ++scan) {
    const int codes[2] = {0, scan};
    const std::string lines = ScriptLinesForKey(codes, 2);
    EXPECT_EQ(CodesOf(lines), (std::vector<int>{0, scan})) << lines;
  }
  // Readable where a name exists.
  const int f3[2] = {0, kScanF1 + 2};
  EXPECT_EQ(ScriptLinesForKey(f3, 2), "key F3\n");
  const int digit = '1';
  EXPECT_EQ(ScriptLinesForKey(&digit, 1), "type 1\n");
  const int space = ' ';
  EXPECT_EQ(ScriptLinesForKey(&space, 1), "key Space\n");
  const int shiftF1[2] = {0, 84};
  EXPECT_EQ(ScriptLinesForKey(shiftF1, 2), "key 0\nkey 84\n");
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SessionRecorder, ASessionAsAScriptWrittenAsItGoes) {
  const std::string path = ::testing::TempDir() + "session_recorder_test.txt";
  std::string error;
  ASSERT_TRUE(StartRecording(path, LocalSeconds(2026, 12, 12, 20, 30, 0), 1000, &error)) << error;
  const int one = '1';
  RecordKeys(&one, 1, 1000);
  RecordPointer(10, 10, 1100);  // written: the first move for 20 ms
  RecordPointer(11, 10, 1105);  // held back ...
  RecordPointer(12, 10, 1110);
  RecordTick(1119);
  RecordTick(1120);  // ... written once 20 ms have passed since the last
  RecordPointer(13, 11, 1125);
  RecordPointer(14, 12, 1130);
  RecordButtons(1, 1132);  // the last position first
  RecordButtons(3, 1140);
  RecordButtons(2, 1150);
  RecordButtons(0, 1190);
  RecordSpeaker(660, 1300);  // comments, which a replay skips
  RecordSpeaker(0, 1400);
  const int f1[2] = {0, kScanF1};
  RecordKeys(f1, 2, 1500);
  RecordPointer(20, 20, 1501);  // the first move after 20 ms: at once
  RecordPointer(21, 20, 1502);  // held back until the recording stops
  const std::string expected =
      "clock 2026-12-12 20:30:00\n"
      "type 1\n"
      "wait 100\nmove 10 10\n"
      "wait 10\nmove 12 10\n"
      "wait 20\nmove 14 12\n"
      "wait 2\ndown left\n"
      "wait 8\ndown left+right\n"
      "wait 10\ndown right\n"
      "wait 40\nup\n"
      "wait 110\n# speaker 660\n"
      "wait 100\n# speaker off\n"
      "wait 100\nkey F1\n"
      "wait 1\nmove 20 20\n";
  EXPECT_EQ(Slurp(path), expected) << "the file as the session goes";
  StopRecording();
  EXPECT_EQ(Slurp(path), expected + "wait 1\nmove 21 20\n");
  Script script;
  EXPECT_TRUE(ParseScript(Slurp(path), path, &script, &error)) << error;
  std::int64_t waited = 0;
  for (const ScriptCommand& c : ScriptCommands(script)) {
    waited += c.kind == ScriptCommand::kWait ? c.amount : 0;
  }
  EXPECT_EQ(waited, 502) << "the comments keep the times of the lines after them";
  std::remove(path.c_str());
}

TEST(SessionRecorder, AFileThatCannotBeWrittenIsSaidWithItsName) {
  std::string error;
  EXPECT_FALSE(StartRecording("/nonexistent-dir/session.txt", 0, 0, &error));
  EXPECT_NE(error.find("/nonexistent-dir/session.txt"), std::string::npos) << error;
  EXPECT_FALSE(Recording());
}

}  // namespace
}  // namespace ploterra::pc
