// Preloaded into the program by the sanitizer build's end-to-end runs, and linked into that
// build's end-to-end test program, which opens GL itself: dlclose does nothing, so
// the libraries SDL loads and unloads again at quit (the GL driver, X11's extensions) stay mapped
// until the process ends. Their own long-lived blocks then stay reachable from their data and
// LeakSanitizer reports only what is really lost; once unmapped, those blocks look leaked from
// an unknown module, which no suppression can name.
#include <dlfcn.h>

extern "C" int dlclose(void* /*handle*/)
{
    return 0;
}
