// Loads the window module from the folder ploterra-window/ next to the core
// library (or a program linked with a static core) with dlopen, once, and keeps it loaded for the
// rest of the process: backends made by it may outlive any one use.
#include "platform/backends/window_module/window_module.h"

#include <dlfcn.h>

#include <string>

#ifndef PLOTERRA_VERSION
#define PLOTERRA_VERSION "unknown"
#endif

namespace ploterra::pc {

extern const char kWindowModuleCore[] = "ploterra core " PLOTERRA_VERSION;

namespace {

constexpr const char* kModuleFile = "libploterra_window.so";
constexpr const char* kModuleFolder = "ploterra-window/";

// The module in its folder beside the file that holds this code.
std::string ModulePath() {
  Dl_info info{};
  if (dladdr(static_cast<const void*>(kWindowModuleCore), &info) == 0 ||
      info.dli_fname == nullptr) {
    return kModuleFile;
  }
  std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? kModuleFile
                                    : path.substr(0, slash + 1) + kModuleFolder + kModuleFile;
}

}  // namespace

std::unique_ptr<Backend> LoadWindowBackend(const MachineOptions& options, std::string* error) {
  static void* module = nullptr;
  if (module == nullptr) {
    const std::string path = ModulePath();
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* why = dlerror();
      *error = "no window in this build (" + std::string(why ? why : path) +
               "); --headless runs without one";
      return nullptr;
    }
  }
  auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, kWindowModuleEntryName));
  if (entry == nullptr) {
    *error =
        "no window in this build (the window module has no entry point); --headless runs "
        "without one";
    return nullptr;
  }
  std::unique_ptr<Backend> backend(entry(&options, kWindowModuleCore));
  // The module has said why on standard error, in one line of its own.
  if (!backend) error->clear();
  return backend;
}

}  // namespace ploterra::pc
