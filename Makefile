# Two commands do all set-up on a fresh Debian or Ubuntu machine:
#   make play    install what playing needs, build the game, and start it
#   make check   install everything, build everything, and run every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= OFF
CMAKE_FLAGS ?=
# The browser build (platform/web) comes along wherever em++ is installed.
WEB ?= ON
FUZZ_SECONDS ?= 60

# Quiet: no "Entering directory" lines from the makes under cmake --build,
# and no "Built target" line for each target that had nothing to do.
MAKEFLAGS += --no-print-directory
SHELL := /bin/bash
.SHELLFLAGS := -eo pipefail -c
# (grep's exit code 1, no line left, is a build with nothing to say.)
QUIET_BUILD = { grep --line-buffered -v -E '^\[ *[0-9]+%\] Built target ' || [ $$? -eq 1 ]; }

# One set of flags for every build folder: what a library or tool missing
# there leaves out (tests without GoogleTest, benchmarks without Google
# Benchmark, the browser build without em++, fuzzing without libFuzzer) is
# left out by CMake itself, and each target builds only what it needs.
FLAGS = -DTORIX_WERROR=$(WERROR) -DBUILD_TESTING=ON -DTORIX_BENCH=ON -DTORIX_FUZZ=ON \
  -DTORIX_WEB=$(WEB) $(CMAKE_FLAGS)

# configure: cmake's configure step, for a new build folder, other flags than
# last time, or packages installed since (cmake --build redoes it when a
# CMakeLists.txt changes).
define configure
	@f='$(strip $(FLAGS))'; \
	if [ ! -f $(BUILD)/CMakeCache.txt ] || [ "$$(cat $(BUILD)/make-flags 2>/dev/null)" != "$$f" ] || \
	   [ /var/lib/dpkg/status -nt $(BUILD)/make-flags ]; then \
	  cmake -S . -B $(BUILD) $$f && echo "$$f" > $(BUILD)/make-flags; \
	fi
endef
# build_targets TARGETS: those targets only (all without TARGETS), quietly.
build_targets = @cmake --build $(BUILD) -j $(JOBS) $(if $(1),--target $(1)) 2>&1 | $(QUIET_BUILD)

.PHONY: all setup build play test check check-asan bench fuzz screenshot install uninstall deb clean web \
  windows

# Plain make: the game and its data files.
all:
	@bash scripts/setup.sh play
	$(configure)
	$(call build_targets,torix data)

setup:
	@bash scripts/setup.sh all

# Everything: the game, the tests, the benchmarks, the fuzz targets and the
# browser build.
build: setup
	$(configure)
	$(call build_targets,)

# The browser build in $(BUILD)/web, a folder for any static web server:
#   cd build/web && python3 -m http.server 8000
web:
	@bash scripts/setup.sh web
	$(configure)
	$(call build_targets,web)

# The Windows game, cross-compiled: $(BUILD)/windows/torix-windows-x64.zip
# (torix.exe, the data files, LICENSE.txt and README.txt).
windows:
	@bash scripts/setup.sh windows
	$(configure)
	$(call build_targets,windows)
	@ls -l $(BUILD)/windows/torix-windows-x64.zip

play:
	@bash scripts/setup.sh play
	$(configure)
	$(call build_targets,torix data)
	@sh scripts/play.sh $(BUILD)

# The quick loop: the unit and headless end-to-end tests, no package
# installs and no display (bash scripts/setup.sh test installs GoogleTest).
test:
	$(configure)
	$(call build_targets,quick_tests)
	@cd $(BUILD) && ctest -L '^(unit|e2e)$$' -j $(JOBS) --output-on-failure | \
	  { grep -v -E '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+: )' || [ $$? -eq 1 ]; }

# Quiet: progress, each failure's output in full, the skipped tests and a
# summary; the whole log in $(BUILD)/check.log.
check: build
	@bash scripts/check.sh $(BUILD) $(JOBS)

# The same tests in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
check-asan:
	@$(MAKE) check BUILD=build-asan WEB=OFF CMAKE_FLAGS="-DTORIX_SANITIZE=ON -DTORIX_BENCH=OFF -DTORIX_WINDOWS=OFF -DCMAKE_BUILD_TYPE=Debug"

bench:
	@bash scripts/setup.sh bench
	$(configure)
	$(call build_targets,torix torix-headless torix_bench data)
	bash bench/run.sh $(BUILD)

# Each fuzz target for FUZZ_SECONDS (make fuzz FUZZ_SECONDS=600); needs clang's libFuzzer.
fuzz:
	@bash scripts/setup.sh fuzz
	$(configure)
	$(call build_targets,torix_fuzz)
	bash fuzz/run.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

# Installs the game under PREFIX (a launcher in bin, the game in libexec,
# data, desktop entry, metainfo, icons, man page and licence in share), the
# game stripped; make uninstall PREFIX=... removes what the install put there.
PREFIX ?= /usr/local
install:
	@bash scripts/setup.sh play
	$(configure)
	$(call build_targets,torix data icons)
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# Removes every file of the last make install from this build folder (the
# players' own saves in their data folders stay).
uninstall:
	@[ -f $(BUILD)/install_manifest.txt ] || { echo "uninstall: no make install from $(BUILD) to undo" >&2; exit 1; }
	@while read -r f || [ -n "$$f" ]; do \
	  rm -f "$$f" && echo "removed $$f"; \
	  case "$$f" in */torix/*) rmdir -p --ignore-fail-on-non-empty "$${f%/*}" 2>/dev/null || true ;; esac; \
	done < $(BUILD)/install_manifest.txt
	@rm -f $(BUILD)/install_manifest.txt

# The Debian package in $(BUILD)/deb, built from a copy of the source tree.
deb:
	@bash scripts/setup.sh deb
	@bash scripts/deb.sh $(BUILD)/deb $(JOBS)

# Remakes the README's screenshot with torix-headless, in a scratch play
# directory, scaled to 1280 x 960 as the desktop window shows the page. The
# script ends with the game still running, which torix-headless tells with
# exit code 3.
screenshot:
	@bash scripts/setup.sh play
	$(configure)
	$(call build_targets,torix-headless mkshot data)
	rm -rf $(BUILD)/shot && mkdir -p $(BUILD)/shot
	cp $(BUILD)/data/torix.fnt $(BUILD)/data/torix.pcy $(BUILD)/data/torix.sav $(BUILD)/shot/
	cd $(BUILD)/shot && { ../torix-headless --time 1000 < $(CURDIR)/docs/screenshot.script 2>/dev/null || [ $$? -eq 3 ]; }
	$(BUILD)/mkshot $(BUILD)/shot/screenshot.bin 1280 960 docs/screenshot.png

# The build folders only: the saves of make play are in the player's data
# folder (scripts/play.sh), out of reach.
clean:
	rm -rf $(BUILD) build-asan
