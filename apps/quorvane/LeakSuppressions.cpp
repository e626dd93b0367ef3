// Fontconfig 2.14 loses two small blocks while it parses its configuration
// files, once per process and beyond anything its callers can free. The leak
// checker of the sanitizer build is told so here, and only about that library,
// so that drawing in the shell does not fail its exit status.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
