// Linked into the suites that start SDL's video or audio: the GL driver and the desktop bus keep
// allocations for the life of the process and unload before a leak check could name them. Under
// the sanitizers leak checking is therefore off for those programs and the programs they start;
// every other check stays on. Other builds never read these.

#include <cstdlib>

extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace {
const int kChildrenToo = setenv("LSAN_OPTIONS", "detect_leaks=0", 0);
}
