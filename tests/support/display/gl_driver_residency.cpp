// Under Xvfb, Mesa loads its software GL driver for the window and unloads it when the window
// closes; the leak checker then finds the driver's caches without the code that owned them and
// reports them as leaks it cannot trace. Keeping the driver loaded for the whole run keeps them
// traceable.
#include <dlfcn.h>

namespace {

[[maybe_unused]] const bool driverKeptLoaded =
    dlopen(MESA_DRI_DIR "/swrast_dri.so", RTLD_NOW | RTLD_NODELETE) != nullptr;

}  // namespace
