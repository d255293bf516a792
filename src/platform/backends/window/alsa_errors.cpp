// The ALSA library prints its configuration errors ("ALSA lib conf.c:...")
// on standard error through a handler of its own, eight lines when SDL
// looks for a sound card on a machine that has none. The speaker says once,
// in its own words, that it stays silent; ALSA's lines say nothing more to
// the user, so its handler is replaced by one that drops them.
//
// SDL loads ALSA with dlopen when it opens its audio; the library is loaded
// here first, by the same name, and kept loaded, so that SDL gets this very
// copy with the quiet handler in place. Limits: only ALSA's error handler;
// a machine without libasound.so.2 has nothing to quieten.
#include "platform/backends/window/alsa_errors.h"

#include <dlfcn.h>

namespace ploterra::pc {
namespace {

// The library's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaErrors() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(&DropAlsaError);
  // Never closed: SDL's copy is this one, and the handler lives in it.
}

}  // namespace ploterra::pc
