// What the machine's own files share behind the public headers: the slot
// that holds the running backend, the idle-poll accounting of the service
// step, the power-on resets of the devices and the headless backend's
// factory. Nothing outside src/platform includes this.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/backend.h"
#include "platform/machine/machine_options.h"
#include "platform/machine/script.h"

namespace ploterra::pc {

// The backend slot. ServiceBackend starts the default machine when none is
// running, so a device call never finds the machine switched off.
void InstallBackend(std::unique_ptr<Backend> backend);
std::unique_ptr<Backend> RemoveBackend();
Backend& ServiceBackend();

// Idle accounting. A poll that found nothing counts itself and lets the
// backend idle; a poll that found something, or new input arriving, starts
// the count again.
void CountIdlePoll();
void ResetIdlePolls();

// True when the program has read every key put into the keyboard buffer.
bool KeyboardEmpty();
// Keyboard polls, waits and clock reads the program has made so far (mouse
// status calls not counted): how busy it has been with other things.
std::uint64_t ServiceSteps();

// Power-on state of the devices (no backend calls); a noted ending is
// forgotten.
void ResetKeyboardAndSpeaker();
void ResetMouseHardware();

// Local seconds from 1970-01-01 00:00 for a civil date and time (month 1-12).
std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second);

std::unique_ptr<Backend> MakeHeadlessBackend(const MachineOptions& options, Script script,
                                             std::string* error);

}  // namespace ploterra::pc
