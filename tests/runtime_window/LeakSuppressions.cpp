// Under the leak checker: the system's D-Bus library, which SDL uses to keep the screen
// awake on X11, keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
