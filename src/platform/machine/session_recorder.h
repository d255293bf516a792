// Recording a window session as a headless script: what the user did, in
// the script's own language, so that a headless run of the file shows the
// same screens. The file starts with a `clock` line (the emulated wall
// clock at the start); then every key as typed (`type c` for a printable
// character, `key NAME` or `key CODE` otherwise, an extended key with no
// name as `key 0` and `key SCAN`), pointer moves, button changes (`down`
// with the buttons held, `up` when none is), and `wait` lines with the real
// milliseconds between them. Pointer moves are coalesced: at most one a 20
// ms, and always the last position before any other line. The speaker's
// changes go in as comment lines (`# speaker 660`, `# speaker off`) at their
// times: a replay skips them, and they say when the window sounded, so a
// replay's speaker log can be held against them.
//
// Every line is written and flushed as it happens, so the file is complete
// however the program ends; a pointer move still held back (less than 20 ms
// old) is written when the recording stops normally.
//
// Times are the backend's real milliseconds; the recorder keeps no clock.
#pragma once

#include <cstdint>
#include <string>

namespace ploterra::pc {

// Starts a recording into path (replacing a file there). clock is the
// emulated wall clock now, in local seconds; now is the real time in ms.
bool StartRecording(const std::string& path, std::int64_t clock, std::int64_t now,
                    std::string* error);
bool Recording();
void RecordKeys(const int* codes, int count, std::int64_t now);
void RecordPointer(int x, int y, std::int64_t now);
void RecordButtons(int buttons, std::int64_t now);
// A speaker change (hz > 0 a tone, 0 off) as a comment line, which a replay
// skips: it tells when the window sounded, muted or not.
void RecordSpeaker(int hz, std::int64_t now);
// Writes a held-back pointer move once it is 20 ms old.
void RecordTick(std::int64_t now);
void StopRecording();

// The script lines for one key as the keyboard gives it (one code, or 0
// and a scan code).
std::string ScriptLinesForKey(const int* codes, int count);

}  // namespace ploterra::pc
