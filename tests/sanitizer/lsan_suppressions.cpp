// Linked into sanitizer builds only. Fontconfig and SDL keep a few process-wide
// allocations until exit on purpose; they are not ours to free. The GL driver
// is unloaded before the leak check runs, so its frames show as an unknown
// module: nothing of ours lives outside a named one.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libSDL2_ttf-2.0.so\n"
           "leak:libSDL2_mixer-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:<unknown module>\n";
}
