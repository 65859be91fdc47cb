# Thin driver over CMake. `make run` and `make test` install what is missing first.
PRESET ?= debug
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
# The setup scripts build SDL3 with as many jobs as the rest.
export JOBS

.PHONY: all setup configure build run install install-windows install-web new-game check test test-unit test-sanitize test-pixels bench fuzz fuzz-build fuzz-smoke valgrind screenshot guide-pictures docs format lint clean
.PHONY: web serve-web test-web setup-windows windows dist-windows test-windows test-package

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The program and what it needs (its Assets/), no test suites. It finds its font relative to the
# working directory: run it beside its Assets/.
run: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target pinewhistle
	cd $(BUILD) && ./pinewhistle

# The library, its headers and its CMake package, from the release build:
# `make install PREFIX=dir`, then find_package(Pinewhistle CONFIG) with dir on CMAKE_PREFIX_PATH.
PREFIX ?= /usr/local
# The packages leave the debug UI out, as a shipped game does, unless asked for: DEBUG_UI=ON.
DEBUG_UI ?= OFF
install: setup
	@cmake --preset release -DPINEWHISTLE_DEBUG_UI=$(DEBUG_UI) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target pinewhistle_core pinewhistle_testing
	cmake --install build/release --prefix "$(PREFIX)"

# The engine's packages for Windows and the web, each a prefix of its own that can be moved: the
# library, headers, CMake package and SDL3 for that target, the toolchain file a game's build
# names (lib/cmake/Pinewhistle/toolchains/) and, for Windows, the Wine runner.
install-windows: setup-windows
	@cmake --preset windows -DPINEWHISTLE_DEBUG_UI=$(DEBUG_UI) >/dev/null
	@cmake --build --preset windows -j $(JOBS) --target pinewhistle_core pinewhistle_testing
	cmake --install build/windows --prefix "$(PREFIX)"

install-web: export EM_CACHE = $(shell scripts/cache.sh emscripten-cache)
install-web: export NODE_PATH := /usr/share/nodejs
install-web: setup
	@scripts/setup-web.sh
	@cmake --preset web -DPINEWHISTLE_DEBUG_UI=$(DEBUG_UI) >/dev/null
	@cmake --build --preset web -j $(JOBS) --target pinewhistle_core
	cmake --install build/web --prefix "$(PREFIX)"

# A game of one's own: `make new-game DIR=folder` copies examples/template/ there (a folder that
# does not exist yet, or an empty one).
new-game:
	@[ -n "$(DIR)" ] || { echo "make new-game needs DIR=<folder for the game>" >&2; exit 1; }
	@[ ! -e "$(DIR)" ] || [ -z "$$(ls -A "$(DIR)")" ] || { echo "new-game: $(DIR) is not empty; nothing copied" >&2; exit 1; }
	@mkdir -p "$(DIR)" && cp -R examples/template/. "$(DIR)/"
	@echo "$(DIR): a new game; make -C \"$(DIR)\" run builds and starts it"

test-unit: build
	ctest --preset $(PRESET) -j $(JOBS)

# The unit suite of the debug build alone, for the edit-compile-test loop: no end-to-end or
# package tests, no sanitizers, and setup and configure only when the build folder is new. The
# suites it leaves unbuilt (CTest's *_NOT_BUILT placeholders) are left out too. Twice as many
# tests as jobs run at once: most of the suite's time is spent waiting on SDL's clocks (sound
# played, frames paced), not computing, and its tests hold under a machine loaded far more.
check:
	@[ -f build/debug/CMakeCache.txt ] || $(MAKE) --no-print-directory configure PRESET=debug
	@cmake --build --preset debug --target cmake_check_build_system
	@cmake --build --preset debug -j $(JOBS) --target pinewhistle_check
	@ctest --preset debug -j $$(( $(JOBS) * 2 )) -LE 'e2e|package' -E '_NOT_BUILT$$' --progress

# Everything, in stages side by side with a log each in build/logs/ (scripts/test-all.sh); the
# targets after it run one stage.
test:
	@JOBS=$(JOBS) scripts/test-all.sh

test-sanitize:
	@JOBS=$(JOBS) scripts/test-all.sh sanitize

# The rasterisers byte for byte with clang at -O2 and with GCC without the SIMD paths.
test-pixels:
	@JOBS=$(JOBS) scripts/test-all.sh pixels

# x86_64 Windows, cross-built with MinGW-w64 into build/windows/ and run here under Wine.
setup-windows:
	@scripts/setup-windows.sh

windows: setup-windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows -j $(JOBS)

dist-windows: windows
	@scripts/dist-windows.sh

# The program from a fresh zip in a real window under Wine on a private Xvfb, driven from the
# Linux build, then the unit suite under Wine on SDL's dummy driver. A short linger lets the
# window test's Wine server (tied to its display) give way quickly to the next run's.
test-windows:
	@JOBS=$(JOBS) scripts/test-all.sh windows

# The template game on the installed Linux and web packages: its archive run on Xvfb, its page in
# headless Chromium (its Windows zip is run in test-windows).
test-package:
	@JOBS=$(JOBS) scripts/test-all.sh package

# Text and frame benchmarks in their own Release build: Google Benchmark's lines, the table of
# medians and ratios against FreeType, the paired ratios, then resident memory over 100,000
# RenderText calls; the UTF-8 text against SDL3_ttf; sprites and picture decoding against raw
# SDL3 and stb_image, on the software renderer and on OpenGL in a private X server; then sound;
# then the time and peak memory of hostile files and calls; then the asset reload's frame share
# with 1,000 watched files; then physics against Box2D directly and the collision queries; then
# tile maps against raw SDL3.
bench: setup
	@JOBS=$(JOBS) scripts/setup-bench.sh
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	build/bench/bench/pinewhistle_bench
	build/bench/bench/pinewhistle_memory
	build/bench/bench/pinewhistle_utf8_bench
	build/bench/bench/pinewhistle_sprite_bench software
	xvfb-run -a -s "-screen 0 1024x768x24" build/bench/bench/pinewhistle_sprite_bench opengl
	build/bench/bench/pinewhistle_world_bench software
	xvfb-run -a -s "-screen 0 1024x768x24" build/bench/bench/pinewhistle_world_bench opengl
	build/bench/bench/pinewhistle_audio_bench
	build/bench/bench/pinewhistle_hostile_bench
	build/bench/bench/pinewhistle_reload_bench
	build/bench/bench/pinewhistle_debug_ui_bench
	build/bench/bench/pinewhistle_physics_bench
	build/bench/bench/pinewhistle_tilemap_bench

# Font, picture, sound and testing kit fuzzing (clang, libFuzzer):
# `make fuzz FUZZ_SECONDS=1800 FUZZ_WORKERS=8` runs a campaign of all eight targets (three font,
# one picture, two sound, the replay and golden readers), each for FUZZ_SECONDS; fuzz-smoke is
# the bounded run that
# `make test` includes.
# The corpus they grow, build/fuzz/corpus/, and their crashes outlive `make clean`.
FUZZ_SECONDS ?= 600
FUZZ_WORKERS ?= $(JOBS)

fuzz-build: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

fuzz: fuzz-build
	scripts/fuzz-run.sh $(FUZZ_SECONDS) $(FUZZ_WORKERS)

fuzz-smoke:
	@JOBS=$(JOBS) scripts/test-all.sh fuzz

# The debug build's program under valgrind's memcheck on a private Xvfb, ended by SIGTERM.
valgrind:
	@JOBS=$(JOBS) scripts/test-all.sh valgrind

# The program, the page and the examples for the browser (Emscripten) in build/web/;
# scripts/setup-web.sh installs Emscripten and Chromium and builds SDL3 for WebAssembly once.
# Emscripten reads its system libraries from a writable copy of the package's frozen cache, and
# its optimizer needs Debian's acorn from /usr/share/nodejs.
WEB       := build/web
WEB_PORT  ?= 8000
# Debian's interpreter: python3-websocket is installed for it, not for one earlier on the PATH.
WEB_PYTHON := /usr/bin/python3
web: export EM_CACHE = $(shell scripts/cache.sh emscripten-cache)
web: export NODE_PATH := /usr/share/nodejs

web: setup
	@scripts/setup-web.sh
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

# Serves build/web/ on 127.0.0.1 until interrupted; `make serve-web WEB_PORT=0` picks a free port.
serve-web: web
	@echo "Open this address in a browser (Ctrl+C stops the server):"
	@$(WEB_PYTHON) tests/web/browser.py serve $(WEB) $(WEB_PORT)

# The page in headless Chromium, its caption compared with the desktop build's frame.
test-web:
	@JOBS=$(JOBS) scripts/test-all.sh web

# Pictures for the README and the guides: the program's window and each example game's, read back from a
# private Xvfb, an animated picture of the bricks example's scripted play, the world and
# split-screen examples' golden frames as their scripted play makes them, and the page as
# headless Chromium shows it.
screenshot: build web
	$(BUILD)/tests/e2e/pinewhistle_screenshot docs/screenshot.png
	$(BUILD)/tests/e2e/pinewhistle_screenshot docs/example-move.png move
	$(BUILD)/tests/e2e/pinewhistle_screenshot docs/example-scenes.png scenes
	$(BUILD)/tests/e2e/pinewhistle_screenshot docs/example-bounce.png bounce
	INSPECTOR_PICTURE=docs/inspector.png $(BUILD)/tests/pinewhistle_kit_tests --gtest_filter='DebugUi.TheInspectorShows*'
	BRICKS_ANIMATION=docs/bricks-animated.png BRICKS_PICTURES=docs $(BUILD)/tests/pinewhistle_bricks_play_tests --gtest_filter='BricksPlay.*'
	WORLD_PICTURES=docs $(BUILD)/tests/pinewhistle_world_tests --gtest_filter='WorldPlay.TheCameraFollowsTheBirdPastItsDeadZone'
	SPLIT_PICTURES=docs $(BUILD)/tests/pinewhistle_split_tests --gtest_filter='SplitPlay.EachPlayerIsFollowedByTheCameraOfTheirOwnView'
	$(WEB_PYTHON) tests/web/browser.py screenshot $(WEB) docs/web.png

# The guides' pictures (docs/guide-NAME.png): each guide's example run on a private Xvfb and its
# window read back, as `make screenshot` does for the examples.
GUIDE_PICTURES := hello text sprites shapes input scenes settings
guide-pictures: build
	@for guide in $(GUIDE_PICTURES); do \
	  $(BUILD)/tests/e2e/pinewhistle_screenshot docs/guide-$$guide.png guides/$$guide || exit 1; \
	done

# The API reference from the public headers' comments, build/docs/html/index.html. Any doxygen
# warning, an undocumented public declaration among them, fails the target.
docs: setup
	@rm -rf build/docs && mkdir -p build/docs
	doxygen docs/Doxyfile

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

lint: configure
	git ls-files 'src/*.cpp' 'program/*.cpp' | xargs clang-tidy -p $(BUILD) --quiet 2>&1 | { grep -v 'warnings generated' || true; }

# Everything under build/ but the fuzz corpus and its crashes: no build makes them again, only
# more fuzzing.
clean:
	@[ ! -d build ] || find build -mindepth 1 -maxdepth 1 ! -name fuzz -exec rm -rf {} +
	@[ ! -d build/fuzz ] || find build/fuzz -mindepth 1 -maxdepth 1 ! -name corpus ! -name crashes -exec rm -rf {} +
