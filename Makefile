# Thin driver over CMake. `make run` and `make test` install what is missing first.
PRESET ?= debug
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: all setup configure build run test test-unit test-sanitize bench fuzz screenshot format lint clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The program finds its font relative to the working directory: run it beside its Assets/.
run: build
	cd $(BUILD) && ./pinewhistle

test-unit: build
	ctest --preset $(PRESET) -j $(JOBS)

test: test-unit

test-sanitize:
	@$(MAKE) --no-print-directory test-unit PRESET=sanitize

# A picture of the program's window, read back from a private Xvfb, for the README.
screenshot: build
	$(BUILD)/tests/e2e/pinewhistle_screenshot docs/screenshot.png

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

lint: configure
	git ls-files 'src/*.cpp' | xargs clang-tidy -p $(BUILD) --quiet 2>&1 | { grep -v 'warnings generated' || true; }

clean:
	rm -rf build
