// The window backend: the emulated PC's screen in an SDL window, text mode
// included (the window is the monitor: it opens at the start and stays),
// keyboard and mouse from its events, the speaker as a square wave on the
// sound card, the real clock. With --console terminal, text mode is the
// terminal the program was started from and the window shows graphics mode
// only. F11 toggles full screen and F12 saves a screenshot; the session
// recorder hears every key, move and button as the machine gets it.
//
// Cost at rest: events are pumped at most once a millisecond, the picture
// is presented only when it changed (at most every 16 ms, and always before
// a wait), only the part of the window that changed is redrawn and sent to
// the display, and an idle poll with nothing new to show blocks in SDL's
// event wait. Limits: one window; the sound device is opened at the first
// tone and closed again after a few quiet seconds.
#include "platform/backends/window/backend_window.h"

#include <SDL.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/backends/terminal/terminal.h"
#include "platform/backends/view/window_view.h"
#include "platform/backends/window/alsa_errors.h"
#include "platform/backends/window/window_keys.h"
#include "platform/backends/window/x11_errors.h"
#include "platform/backends/window/x11_window_manager.h"
#include "platform/files/screenshot.h"
#include "platform/graphics/framebuffer.h"
#include "platform/machine/machine.h"
#include "platform/machine/session_recorder.h"

namespace ploterra::pc {
namespace {

constexpr std::int64_t kMillisecond = 1'000'000;  // in nanoseconds
constexpr std::int64_t kPumpInterval = kMillisecond;
constexpr std::int64_t kPresentInterval = 16 * kMillisecond;
constexpr int kIdleWaitMs = 10;
constexpr std::int64_t kTitleNoticeTime = 2'000 * kMillisecond;
// A sleep ends with a plain sleep of at most this long, which is exact;
// before it, SDL's event wait, which has whole milliseconds.
constexpr std::int64_t kPreciseSleep = 2 * kMillisecond;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Local time as seconds from 1970-01-01 00:00 local.
std::int64_t LocalSecondsNow() {
  const time_t now = time(nullptr);
  tm local = {};
  localtime_r(&now, &local);
  return static_cast<std::int64_t>(timegm(&local));
}

// The PC speaker: a square wave rendered in SDL's audio callback. Each
// change is stamped with the time the program made it and rendered one
// audio buffer later at the matching sample, so the lengths of tones and
// pauses come out as the program timed them, whatever the callback's
// jitter. Every change of level is ramped over 1.5 ms against clicks.
class SquareWaveSpeaker {
 public:
  void Set(int hz, std::int64_t stamp) {
    if (device_ == 0 && (hz == 0 || !Open())) return;
    lastChange_ = stamp;
    SDL_LockAudioDevice(device_);
    std::int64_t sample = anchorSample_ + SamplesIn(stamp - anchorTime_);
    if (!anchored_ || sample < rendered_) {
      // The first change after a quiet spell (or one that came too late for
      // its place, the sound card's clock having run ahead): it is heard one
      // buffer after the one the next callback renders, so that the changes
      // after it find their samples still ahead.
      anchored_ = true;
      anchorTime_ = stamp;
      anchorSample_ =
          rendered_ + bufferSamples_ + std::max<std::int64_t>(0, SamplesIn(stamp - callbackTime_));
      sample = anchorSample_;
    }
    if (!changes_.empty()) sample = std::max(sample, changes_.back().sample);
    changes_.push_back({sample, hz});
    SDL_UnlockAudioDevice(device_);
  }

  // Frees the sound device after a few seconds without a tone.
  void CloseWhenQuiet(std::int64_t now) {
    if (device_ != 0 && playing_ == 0 && now - lastChange_ > 5'000 * kMillisecond) {
      SDL_LockAudioDevice(device_);
      const bool done = changes_.empty() && gain_ == 0.0f;
      SDL_UnlockAudioDevice(device_);
      if (done) Close();
    }
  }

  void Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    changes_.clear();
    anchored_ = false;
    rendered_ = 0;
    gain_ = 0.0f;
    phase_ = 0.0;
    playing_ = 0;
  }

  void Shutdown() {
    Close();
    unavailable_ = false;
  }

 private:
  struct Change {
    std::int64_t sample;
    int hz;
  };

  bool Open() {
    if (unavailable_) return false;
    QuietAlsaErrors();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Unavailable();
      return false;
    }
    SDL_AudioSpec want = {};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SquareWaveSpeaker::Callback;
    want.userdata = this;
    SDL_AudioSpec have = {};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
      Unavailable();
      return false;
    }
    rate_ = have.freq;
    bufferSamples_ = have.samples;
    rampStep_ = 1.0f / (static_cast<float>(rate_) * 0.0015f);
    callbackTime_ = NowNs();
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  // No sound: the speaker stays silent for the rest of the session, which
  // is said once.
  void Unavailable() {
    unavailable_ = true;
    if (told_) return;
    told_ = true;
    std::fprintf(stderr, "ploterra: no sound device (%s); the speaker stays silent\n",
                 SDL_GetError());
  }

  std::int64_t SamplesIn(std::int64_t nanoseconds) const {
    return nanoseconds * rate_ / 1'000'000'000;
  }

  static void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SquareWaveSpeaker*>(self)->Render(reinterpret_cast<std::int16_t*>(stream),
                                                  bytes / 2);
  }

  // Runs on the audio thread, under the device lock.
  void Render(std::int16_t* samples, int count) {
    callbackTime_ = NowNs();
    std::size_t next = 0;
    for (int i = 0; i < count; ++i) {
      const std::int64_t sample = rendered_ + i;
      while (next < changes_.size() && changes_[next].sample <= sample) {
        const int hz = std::min(changes_[next].hz, rate_ / 2);
        if (hz > 0) {
          if (gain_ == 0.0f) phase_ = 0.0;
          frequency_ = hz;
        }
        playing_ = hz;
        lastChangeSample_ = sample;
        ++next;
      }
      if (playing_ > 0) {
        gain_ = std::min(1.0f, gain_ + rampStep_);
      } else {
        gain_ = std::max(0.0f, gain_ - rampStep_);
      }
      if (gain_ > 0.0f) {
        phase_ += static_cast<double>(frequency_) / rate_;
        if (phase_ >= 1.0) phase_ -= 1.0;
        const float level = (phase_ < 0.5 ? kAmplitude : -kAmplitude) * gain_;
        samples[i] = static_cast<std::int16_t>(level);
      } else {
        samples[i] = 0;
      }
    }
    changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(next));
    rendered_ += count;
    // After a second of silence the next change starts a new timeline, so
    // the sound card's clock never drifts far from the program's.
    if (playing_ == 0 && changes_.empty() && rendered_ - lastChangeSample_ > rate_) {
      anchored_ = false;
    }
  }

  static constexpr float kAmplitude = 6000.0f;

  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;
  bool told_ = false;  // the missing device has been reported
  int rate_ = 48000;
  int bufferSamples_ = 512;
  float rampStep_ = 0.01f;
  std::int64_t lastChange_ = 0;  // main thread
  // Shared with the audio thread, under the device lock.
  std::vector<Change> changes_;
  bool anchored_ = false;
  std::int64_t anchorTime_ = 0;
  std::int64_t anchorSample_ = 0;
  std::int64_t rendered_ = 0;
  std::int64_t callbackTime_ = 0;
  std::int64_t lastChangeSample_ = 0;
  std::atomic<int> playing_ = 0;  // also read by CloseWhenQuiet, without the lock
  int frequency_ = 0;
  float gain_ = 0.0f;
  double phase_ = 0.0;
};

// Leaves out the Wayland driver when it cannot connect (no
// XDG_RUNTIME_DIR folder and no absolute WAYLAND_DISPLAY): SDL would try
// it after X11 and the Wayland library would print its complaint on
// standard error. Set as SDL's hint, not in the environment, so programs
// started from this one see the user's environment unchanged. The user's
// own SDL_VIDEODRIVER decides when set. Returns whether a list was chosen.
bool ChooseVideoDrivers() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen != nullptr && *chosen != '\0') return false;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && wayland[0] == '/') return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info = {};
  if (runtime != nullptr && runtime[0] == '/' && stat(runtime, &info) == 0 &&
      S_ISDIR(info.st_mode)) {
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  return true;
}

class WindowBackend final : public Backend {
 public:
  explicit WindowBackend(const MachineOptions& options) : options_(options) {
    if (options.clockSet) clockOffset_ = options.clock - LocalSecondsNow();
  }
  ~WindowBackend() override { Shutdown(); }
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool Start(std::string* error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal ends the program
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const bool driversChosen = ChooseVideoDrivers();
    IgnoreLateWakeupErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      *error = driversChosen ? "no display" : SDL_GetError();
      SDL_Quit();
      return false;
    }
    // Without a display SDL falls back to a window nobody can see; only
    // someone who asked for that by name gets it.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
      *error = "no display";
      SDL_Quit();
      return false;
    }
    // X11's own window surface sends only the rectangles that changed, in
    // shared memory; the default, a texture drawn by a renderer, redraws
    // and sends the whole window for every change, which a blinking cursor
    // makes 20 times a second (on a display without a graphics card, in
    // software). The environment variable still decides when it is set.
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdlStarted_ = true;
    // The window is the monitor: it shows the text screen from the start.
    if (!options_.consoleInTerminal) {
      const gfx::Framebuffer& screen = gfx::framebuffer();
      ShowScreen(screen.width, screen.height);
    }
    return true;
  }

  void Pump() override {
    const std::int64_t now = NowNs();
    if (now - lastPump_ < kPumpInterval) return;
    lastPump_ = now;
    if (!sdlStarted_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    EndIfClosed();
    RecordTick(now / kMillisecond);
    RestoreTitle(now);
    speaker_.CloseWhenQuiet(now);
    if (shown_ && now - lastPresent_ >= kPresentInterval && PictureChanged()) Present(now);
  }

  void Idle() override {
    if (!shown_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kIdleWaitMs));
      return;
    }
    const std::uint64_t version = gfx::framebuffer().version;
    const bool drawing = version != idleVersion_;
    idleVersion_ = version;
    if (PictureChanged()) {
      const std::int64_t now = NowNs();
      const std::int64_t due = lastPresent_ + kPresentInterval - now;
      if (due <= 0) {
        Present(now);
      } else if (!drawing) {
        // Drawing has stopped (or only the pointer moved): wait for the
        // moment to show it instead of polling until then.
        WaitForEvents(static_cast<int>((due + kMillisecond - 1) / kMillisecond));
        const std::int64_t later = NowNs();
        if (later - lastPresent_ >= kPresentInterval && PictureChanged()) Present(later);
      }
      // Still drawing: don't hold the drawing loop up.
      return;
    }
    WaitForEvents(kIdleWaitMs);
  }

  void Sleep(int milliseconds) override {
    const std::int64_t deadline = NowNs() + std::max(0, milliseconds) * kMillisecond;
    if (shown_ && PictureChanged()) Present(NowNs());
    for (;;) {
      const std::int64_t remaining = deadline - NowNs();
      if (remaining <= 0) break;
      if (!shown_ || remaining <= kPreciseSleep) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(remaining));
        break;
      }
      WaitForEvents(static_cast<int>((remaining - kPreciseSleep) / kMillisecond) + 1);
      const std::int64_t now = NowNs();
      if (now - lastPresent_ >= kPresentInterval && PictureChanged()) Present(now);
    }
  }

  std::int64_t WallClock() override { return LocalSecondsNow() + clockOffset_; }
  std::int64_t Milliseconds() override { return NowNs() / kMillisecond; }

  void Speaker(int hz) override {
    const std::int64_t now = NowNs();
    RecordSpeaker(hz, now / kMillisecond);
    if (!options_.mute && sdlStarted_) speaker_.Set(hz, now);
  }

  void GraphicsMode(bool on, int width, int height) override {
    if (!sdlStarted_) return;
    if (!on && options_.consoleInTerminal) {
      if (window_ != nullptr) SDL_HideWindow(window_);
      shown_ = false;
      return;
    }
    ShowScreen(width, height);
  }

  void WarpPointer(int x, int y) override {
    if (!shown_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) == 0) return;
    // Motion still queued from before would pull the pointer back.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (outputWidth <= 0 || outputHeight <= 0) return;
    int outputX = 0, outputY = 0;
    ScreenToWindow(PlacePicture(outputWidth, outputHeight), screenWidth_, screenHeight_, x, y,
                   &outputX, &outputY);
    const auto toWindow = [](int value, int windowSize, int outputSize) {
      return static_cast<int>((static_cast<long long>(value) * windowSize + outputSize - 1) /
                              outputSize);
    };
    SDL_WarpMouseInWindow(window_, toWindow(outputX, windowWidth, outputWidth),
                          toWindow(outputY, windowHeight, outputHeight));
    lastX_ = x;
    lastY_ = y;
  }

  void ConsoleWrite(std::string_view text) override {
    if (options_.consoleInTerminal) TerminalWrite(text);
  }
  // In the window the console's keys are the keyboard's; closing the window
  // ends the input.
  bool ConsoleKey(int* code) override {
    if (options_.consoleInTerminal) {
      if (!TerminalKey(code)) return false;
      RecordKeys(code, 1, NowNs() / kMillisecond);
      return true;
    }
    *code = ReadKey();
    return true;
  }

  void Shutdown() override {
    speaker_.Shutdown();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    shown_ = false;
    closeRequested_ = false;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
    TerminalRestore();
  }

 private:
  // Shows the screen (text or graphics mode, of that size) in the window,
  // opening it the first time.
  void ShowScreen(int width, int height) {
    screenWidth_ = std::clamp(width, 1, gfx::kMaxWidth);
    screenHeight_ = std::clamp(height, 1, gfx::kMaxHeight);
    if (window_ == nullptr) {
      if (!CreateWindow()) {
        std::fprintf(stderr, "%s: cannot open the window: %s\n", ProgramName().c_str(),
                     SDL_GetError());
        Exit(1);
      }
    } else {
      SDL_ShowWindow(window_);
    }
    if (!shown_) SDL_RaiseWindow(window_);
    shown_ = true;
    redraw_ = true;
    // The buttons stay as the device has them: a button held through the
    // change of mode is released by its own event, which the driver must
    // see, or the program would wait for a release that never comes.
    lastX_ = lastY_ = -1;
  }

  bool CreateWindow() {
    SDL_Rect usable = {0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    bool lowered = false;
    const int scale = ChooseWindowScale(options_.scale, usable.w, usable.h, &lowered);
    if (lowered) {
      std::fprintf(stderr, "%s: --scale %d does not fit the display (%dx%d); using %d\n",
                   ProgramName().c_str(), options_.scale, usable.w, usable.h, scale);
    }
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureWidth * scale, kPictureHeight * scale, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return false;
    SDL_SetWindowMinimumSize(window_, kPictureWidth / 4, kPictureHeight / 4);
    if (SDL_GetWindowSurface(window_) == nullptr) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
    SDL_StartTextInput();
    return true;
  }

  // Blocks until an event arrives or the time is up, then handles all
  // that are waiting. It stands in for Pump while the program waits (Pump
  // then finds the events just handled), so what runs on time does so here
  // too: the title's notice ends and the quiet sound device is freed at
  // the menu and the prompt as well.
  void WaitForEvents(int timeoutMs) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max(1, timeoutMs)) != 0) {
      HandleEvent(event);
      while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    const std::int64_t now = NowNs();
    lastPump_ = now;
    EndIfClosed();
    RestoreTitle(now);
    speaker_.CloseWhenQuiet(now);
  }

  // Every change goes to the mouse driver as it comes; the driver decides
  // what the program sees of it.
  void SetButtons(int buttons) {
    buttons_ = buttons;
    RecordButtons(buttons, NowNs() / kMillisecond);
    AddButtons(buttons);
  }

  // Closing the window ends the program as leaving it from the menu does.
  // Thrown only once every event has been handled.
  void EndIfClosed() {
    if (!closeRequested_) return;
    closeRequested_ = false;
    Exit(1);
  }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        closeRequested_ = shown_;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = shown_;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases outside the window (or while it is hidden, which
            // takes the focus) never arrive.
            if (buttons_ != 0) SetButtons(0);
            break;
          default:
            redraw_ = true;
            break;
        }
        break;
      case SDL_KEYDOWN: {
        if (!shown_) break;
        const SDL_Keysym& key = event.key.keysym;
        if (key.sym == SDLK_F11) {
          if (!event.key.repeat) ToggleFullScreen();
          break;
        }
        if (key.sym == SDLK_F12) {
          if (!event.key.repeat) TakeScreenshot();
          break;
        }
        int codes[2];
        const int count = PcCodesForKeyDown(key.sym, Modifiers(key.mod), codes);
        RecordKeys(codes, count, NowNs() / kMillisecond);
        for (int i = 0; i < count; ++i) AddKey(codes[i]);
        break;
      }
      case SDL_TEXTINPUT:
        if (shown_ && TakesTextInput(Modifiers(SDL_GetModState()))) {
          PcCodesForText(event.text.text, [](int code) {
            RecordKeys(&code, 1, NowNs() / kMillisecond);
            AddKey(code);
          });
        }
        break;
      case SDL_MOUSEMOTION:
        MovePointer(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // A release always counts, also one that comes while the window
        // is hidden: the driver must not keep a button down that is up.
        if (!shown_ && event.type == SDL_MOUSEBUTTONDOWN) break;
        MovePointer(event.button.x, event.button.y);
        const int bit = event.button.button == SDL_BUTTON_LEFT     ? 1
                        : event.button.button == SDL_BUTTON_RIGHT  ? 2
                        : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                   : 0;
        const int buttons = event.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
        if (buttons != buttons_) SetButtons(buttons);
        break;
      }
      default:
        break;
    }
  }

  static KeyModifiers Modifiers(unsigned mod) {
    KeyModifiers modifiers;
    modifiers.shift = (mod & KMOD_SHIFT) != 0;
    modifiers.ctrl = (mod & KMOD_CTRL) != 0;
    modifiers.alt = (mod & KMOD_LALT) != 0;  // right Alt is AltGr on many layouts
    modifiers.numLock = (mod & KMOD_NUM) != 0;
    return modifiers;
  }

  void MovePointer(int windowX, int windowY) {
    if (!shown_) return;
    int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    const long long outputX = static_cast<long long>(windowX) * outputWidth / windowWidth;
    const long long outputY = static_cast<long long>(windowY) * outputHeight / windowHeight;
    int x = 0, y = 0;
    WindowToScreen(PlacePicture(outputWidth, outputHeight), screenWidth_, screenHeight_,
                   static_cast<int>(outputX), static_cast<int>(outputY), &x, &y);
    if (x == lastX_ && y == lastY_) return;
    lastX_ = x;
    lastY_ = y;
    RecordPointer(x, y, NowNs() / kMillisecond);
    AddPointer(x, y);
  }

  // F12: the emulated screen as a PNG in the current directory, said in
  // the window's title for two seconds. Nothing of it reaches the program.
  void TakeScreenshot() {
    std::string name, error;
    std::string title;
    if (SaveScreenshot(LocalSecondsNow(), &name, &error)) {
      title = "Ploterra - screen saved as " + name;
    } else {
      title = "Ploterra - screen not saved: " + error;
      std::fprintf(stderr, "%s: screen not saved: %s\n", ProgramName().c_str(), error.c_str());
    }
    SDL_SetWindowTitle(window_, title.c_str());
    titleUntil_ = NowNs() + kTitleNoticeTime;
  }

  void RestoreTitle(std::int64_t now) {
    if (titleUntil_ == 0 || now < titleUntil_) return;
    titleUntil_ = 0;
    SDL_SetWindowTitle(window_, title_.c_str());
  }

  void Title(std::string_view title) override {
    title_ = title.empty() ? std::string("Ploterra") : std::string(title);
    // A notice in the title keeps its two seconds; the new title follows it.
    if (window_ != nullptr && titleUntil_ == 0) SDL_SetWindowTitle(window_, title_.c_str());
  }

  // F11. Where a window manager takes the full-screen state, SDL asks it;
  // on an X display without one the window is moved and sized over the
  // whole display here and put back where and as large as it was, so that
  // the window is really the size the picture is placed for.
  void ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    redraw_ = true;
    if (fullScreen_) {
      SDL_Rect bounds = {0, 0, 0, 0};
      const int display = SDL_GetWindowDisplayIndex(window_);
      byHand_ = !WindowManagerTakesFullScreen(window_) && display >= 0 &&
                SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
      if (!byHand_) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
      }
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else if (byHand_) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
  }

  // Something differs from what the window shows: pixels, background, or
  // the pointer drawn over them.
  bool PictureChanged() const {
    if (redraw_ || gfx::framebuffer().version != shownVersion_) return true;
    const bool visible = MousePointerVisible();
    if (visible != shownPointerVisible_) return true;
    if (!visible) return false;
    int x = 0, y = 0;
    MousePointer(&x, &y);
    return x != shownPointerX_ || y != shownPointerY_;
  }

  // Brings the window up to date: the part of the screen that differs
  // from what the window shows (pixels, and the pointer's old and new
  // place) is converted, enlarged into the window's surface and sent; the
  // whole window after it was exposed, resized or the mode changed.
  void Present(std::int64_t now) {
    const gfx::Framebuffer& framebuffer = gfx::framebuffer();
    const int width = framebuffer.width, height = framebuffer.height;
    const bool pointerVisible = MousePointerVisible();
    int pointerX = 0, pointerY = 0;
    MousePointer(&pointerX, &pointerY);
    lastPresent_ = now;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return;

    const std::size_t screenPixels = static_cast<std::size_t>(width) * height;
    const bool whole = redraw_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
                       shownPixels_.size() != screenPixels ||
                       framebuffer.background != shownBackground_;
    Area changed = {0, 0, width, height};
    if (!whole) {
      changed = ChangedArea(shownPixels_.data(), framebuffer.pixels, width, height);
      if (shownPointerVisible_) {
        changed = Union(changed, PointerArrowArea(shownPointerX_, shownPointerY_, width, height));
      }
      if (pointerVisible) {
        changed = Union(changed, PointerArrowArea(pointerX, pointerY, width, height));
      }
    }
    shownVersion_ = framebuffer.version;
    shownPixels_.assign(framebuffer.pixels, framebuffer.pixels + screenPixels);
    shownBackground_ = framebuffer.background;
    shownPointerVisible_ = pointerVisible;
    shownPointerX_ = pointerX;
    shownPointerY_ = pointerY;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    redraw_ = false;

    picture_.resize(screenPixels);
    ConvertToArgb(framebuffer, changed, picture_.data(), width);
    if (pointerVisible) DrawPointerArrow(picture_.data(), width, width, height, pointerX, pointerY);

    const Placement placement = PlacePicture(surface->w, surface->h);
    const Area target = WindowArea(placement, width, height, changed);
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
      redraw_ = true;  // try again, whole
      return;
    }
    if (!target.Empty()) {
      scaled_.resize(static_cast<std::size_t>(target.width) * target.height);
      ScaleToWindow(placement, width, height, picture_.data(), width, target, scaled_.data(),
                    target.width);
      auto* corner = static_cast<std::uint8_t*>(surface->pixels) +
                     static_cast<std::ptrdiff_t>(target.y) * surface->pitch +
                     static_cast<std::ptrdiff_t>(target.x) * surface->format->BytesPerPixel;
      SDL_ConvertPixels(target.width, target.height, SDL_PIXELFORMAT_ARGB8888, scaled_.data(),
                        target.width * 4, surface->format->format, corner, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
      SDL_UpdateWindowSurface(window_);
    } else if (!target.Empty()) {
      const SDL_Rect rect = {target.x, target.y, target.width, target.height};
      SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
  }

  MachineOptions options_;
  std::int64_t clockOffset_ = 0;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  bool shown_ = false;
  bool fullScreen_ = false;
  bool byHand_ = false;             // full screen by moving and sizing the window
  SDL_Rect windowed_ = {};          // where the window was before that
  std::int64_t titleUntil_ = 0;     // when a notice in the title ends; 0: none
  std::string title_ = "Ploterra";  // the title outside notices
  bool closeRequested_ = false;
  int screenWidth_ = gfx::kMaxWidth;
  int screenHeight_ = gfx::kMaxHeight;
  std::int64_t lastPump_ = 0;
  std::int64_t lastPresent_ = 0;
  // What the window shows.
  bool redraw_ = true;
  std::uint64_t shownVersion_ = 0;
  std::uint64_t idleVersion_ = 0;  // the framebuffer at the previous idle poll
  bool shownPointerVisible_ = false;
  int shownPointerX_ = -1;
  int shownPointerY_ = -1;
  std::vector<std::uint8_t> shownPixels_;  // the screen as last shown
  int shownBackground_ = -1;
  int surfaceWidth_ = 0;  // the window's surface it was shown on
  int surfaceHeight_ = 0;
  std::vector<std::uint32_t> picture_;  // the screen as ARGB, with the pointer
  std::vector<std::uint32_t> scaled_;   // the changed part, enlarged
  // What the machine was last told about the mouse.
  int buttons_ = 0;
  int lastX_ = -1;
  int lastY_ = -1;
  SquareWaveSpeaker speaker_;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const MachineOptions& options) {
  auto backend = std::make_unique<WindowBackend>(options);
  std::string error;
  if (!backend->Start(&error)) {
    std::fprintf(stderr, "%s: cannot open a window (%s); --headless runs without one\n",
                 ProgramName().c_str(), error.c_str());
    return nullptr;
  }
  return backend;
}

}  // namespace ploterra::pc
