// The window module's entry point, the one symbol the core looks up in it.
// The module uses the machine of the shared core library it is linked with;
// a program with a static copy of the core would drive a second machine, so
// such a core is refused.
#include <cstdio>
#include <memory>

#include "platform/backends/window/backend_window.h"
#include "platform/backends/window_module/window_module.h"

extern "C" [[gnu::visibility("default")]] ploterra::pc::Backend* ploterra_window_backend(
    const ploterra::pc::MachineOptions* options, const void* core) {
  if (core != static_cast<const void*>(ploterra::pc::kWindowModuleCore)) {
    std::fprintf(stderr,
                 "%s: the window needs the shared ploterra library; this program carries a copy "
                 "of its own\n",
                 ploterra::pc::ProgramName().c_str());
    return nullptr;
  }
  return ploterra::pc::MakeWindowBackend(*options).release();
}
