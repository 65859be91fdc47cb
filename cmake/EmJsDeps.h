/* Force-included into SDL3's sources when they are built for the web (scripts/setup-web.sh).
   SDL 3.2 declares the JavaScript library functions its EM_JS and EM_ASM code calls with
   EM_JS_DEPS, which Emscripten 3.1.6 (Debian 12's) predates; there it expands to nothing and the
   link names those functions in -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE instead. */
#ifndef EM_JS_DEPS
#define EM_JS_DEPS(tag, deps)
#endif
