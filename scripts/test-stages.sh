# The stages of `make test` and the builds they wait for, read by scripts/test-all.sh. An entry:
#   build NAME COMMAND          a build, made by the builder in the order of these entries
#   stage NAME "BUILDS" COMMAND a stage: its tests run once every build it names is done
# Commands run from the project folder with $jobs (JOBS) and $state (a folder private to this
# run) set; preset P [ARGS] configures and builds a CMake preset, suite P [ARGS] runs its tests
# and program P [ARGS] a GoogleTest program (a failed test once more, alone, named in the
# summary when it then passes). Adding a stage is one entry.

# Builds in the order that lets the longest tests start first. debug-program is the program, the
# valgrind frame counter and the scenes example the web suite compares with, alone, so that
# memcheck's run, the longest test, starts before the rest of the debug build. Emscripten reads its system libraries from a writable copy of the
# package's frozen cache, and its optimizer needs Debian's acorn from /usr/share/nodejs.
build debug-program 'preset debug --target pinewhistle pinewhistle_present_counter pinewhistle_scenes'
build debug 'preset debug'
build sanitize 'preset sanitize'
build fuzz 'preset fuzz'
build web 'scripts/setup-web.sh &&
  EM_CACHE=$(scripts/cache.sh emscripten-cache) NODE_PATH=/usr/share/nodejs preset web'
build windows 'scripts/setup-windows.sh && preset windows &&
  scripts/dist-windows.sh >"$state/windows.zip"'
build pixels-clang 'preset pixels-clang'
build pixels-nosimd 'preset pixels-nosimd'
# Last, since no test waits on it: the benchmarks' Release build with SDL3_ttf, their peer.
build bench 'scripts/setup-bench.sh && preset bench'

# The unit, end-to-end and package suites of the debug build.
stage debug "debug" 'suite debug -j "$jobs"'
# The same suites with AddressSanitizer and UndefinedBehaviorSanitizer.
stage sanitize "sanitize" 'suite sanitize -j "$jobs"'
# A short run of each font, picture, sound and testing kit fuzzer.
stage fuzz "fuzz" 'scripts/fuzz-run.sh 30 1'
# The program under memcheck.
stage valgrind "debug-program" 'scripts/valgrind-run.sh build/debug'
# The rasterisers' exactness with clang -O2 and with GCC without SIMD.
stage pixels "pixels-clang pixels-nosimd" \
  'ctest --preset pixels-clang -j "$jobs" && ctest --preset pixels-nosimd -j "$jobs"'
# The program from a fresh zip in a real window under Wine on a private Xvfb, driven from the
# Linux build, then the unit suite under Wine on SDL's dummy driver. A short linger lets the
# window test's Wine server (tied to its display) give way quickly to the next run's. Last, a game
# outside the tree made into its zip on the installed Windows package and run from it.
stage windows "debug windows" \
  'PINEWHISTLE_WINDOWS_BUILD=build/windows PINEWHISTLE_WINDOWS_ZIP=$(cat "$state/windows.zip") \
    WINE_RUN_LINGER=2 program build/debug/tests/wine/pinewhistle_wine_tests &&
  WINE_RUN_LINGER=2 suite windows -j "$jobs" &&
  tests/package/game-test.sh windows'
# A game outside the tree, from the template to what its players get, on the installed packages
# (its Windows zip in the windows stage, whose Wine server it would otherwise wait for).
stage package "debug web" 'tests/package/game-test.sh linux web'
# The page in headless Chromium. Debian's interpreter: python3-websocket is installed for it, not
# for one earlier on the PATH.
stage web "debug-program web" \
  '/usr/bin/python3 tests/web/test_web.py --web build/web --desktop build/debug/pinewhistle'
# The API reference, with any doxygen warning (an undocumented public name) an error.
stage docs "" 'make --no-print-directory docs'
# The benchmarks, built only: their runs take minutes and their figures need a quiet machine
# (make bench), but a benchmark that no longer compiles against the engine fails here.
stage bench "bench" 'echo "the benchmarks are built: build/bench/bench/"'
