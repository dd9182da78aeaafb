// Linked into sanitizer builds only. Fontconfig, SDL and the GL stack keep a few
// process-wide allocations until exit on purpose; they are not ours to free.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libSDL2_ttf-2.0.so\n"
           "leak:libSDL2_mixer-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libEGL.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libglapi.so\n"
           "leak:_dri.so\n";
}

namespace {
// SDL unloads the GL driver before the leak check runs, and frames of an unloaded
// library cannot be matched by name. Pinning the driver keeps it mapped, so the
// suppressions above see its name instead of an anonymous module.
[[maybe_unused]] const bool kGlPinned = [] {
    const int mode = RTLD_LAZY | RTLD_NODELETE;
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so"})
        dlopen(lib, mode);
    return true;
}();
}  // namespace
