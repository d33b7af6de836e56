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

# Everything: the game, the tests, the benchmarks, the fuzz targets and the
# browser build.
FULL_FLAGS = -DTORIX_WERROR=$(WERROR) -DTORIX_TESTS=ON -DTORIX_BENCH=ON -DTORIX_FUZZ=ON \
  -DTORIX_WEB=$(WEB) $(CMAKE_FLAGS)
# A build folder that make play or make install sets up has only the game.
PLAY_FLAGS = -DTORIX_WERROR=$(WERROR) -DTORIX_TESTS=OFF -DTORIX_BENCH=OFF -DTORIX_FUZZ=OFF \
  -DTORIX_WEB=OFF $(CMAKE_FLAGS)

# configure FLAGS: cmake's configure step, only for a new build folder or
# other flags than last time (cmake --build redoes it when a CMakeLists.txt
# changes).
define configure
	@f='$(strip $(1))'; \
	if [ ! -f $(BUILD)/CMakeCache.txt ] || [ "$$(cat $(BUILD)/make-flags 2>/dev/null)" != "$$f" ]; then \
	  cmake -S . -B $(BUILD) $$f && echo "$$f" > $(BUILD)/make-flags; \
	fi
endef
# play_build TARGETS: only what playing needs, in a build folder of any kind.
define play_build
	@bash scripts/setup.sh play
	@[ -f $(BUILD)/CMakeCache.txt ] || { cmake -S . -B $(BUILD) $(PLAY_FLAGS) && echo '$(strip $(PLAY_FLAGS))' > $(BUILD)/make-flags; }
	@cmake --build $(BUILD) -j $(JOBS) --target $(1) 2>&1 | $(QUIET_BUILD)
endef

.PHONY: all setup build play check check-asan bench fuzz screenshot install deb clean web windows

all: build

setup:
	@bash scripts/setup.sh all

build: setup
	$(call configure,$(FULL_FLAGS))
	@cmake --build $(BUILD) -j $(JOBS) 2>&1 | $(QUIET_BUILD)

# The browser build in $(BUILD)/web, a folder for any static web server:
#   cd build/web && python3 -m http.server 8000
web: setup
	$(call configure,$(subst -DTORIX_WEB=$(WEB),-DTORIX_WEB=ON,$(FULL_FLAGS)))
	@cmake --build $(BUILD) -j $(JOBS) --target web 2>&1 | $(QUIET_BUILD)

# The Windows game, cross-compiled: $(BUILD)/windows/torix-windows-x64.zip
# (torix.exe, the data files, LICENSE.txt and README.txt).
windows:
	@bash scripts/setup.sh windows
	@[ -f $(BUILD)/CMakeCache.txt ] || { cmake -S . -B $(BUILD) $(PLAY_FLAGS) && echo '$(strip $(PLAY_FLAGS))' > $(BUILD)/make-flags; }
	@cmake --build $(BUILD) -j $(JOBS) --target windows 2>&1 | $(QUIET_BUILD)
	@ls -l $(BUILD)/windows/torix-windows-x64.zip

play:
	$(call play_build,torix playdir)
	cd $(BUILD)/play && exec ../torix

check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (the Windows build has no sanitizers: its tests are skipped there).
check-asan:
	@$(MAKE) check BUILD=build-asan WEB=OFF CMAKE_FLAGS="-DTORIX_SANITIZE=ON -DTORIX_BENCH=OFF -DTORIX_WINDOWS=OFF -DCMAKE_BUILD_TYPE=Debug"

bench: build
	bash bench/run.sh $(BUILD)

# Each fuzz target for FUZZ_SECONDS (make fuzz FUZZ_SECONDS=600); needs clang's libFuzzer.
fuzz: build
	bash fuzz/run.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

# Installs the game under PREFIX (a launcher in bin, the game in libexec,
# data, desktop entry, metainfo, icons, man page and licence in share).
PREFIX ?= /usr/local
install:
	$(call play_build,torix playdir icons)
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package in $(BUILD)/deb, built from a copy of the source tree.
deb:
	@bash scripts/setup.sh deb
	@bash scripts/deb.sh $(BUILD)/deb $(JOBS)

# Remakes the README's screenshot with torix-headless, in a scratch play
# directory, scaled to 1280 x 960 as the desktop window shows the page.
screenshot: build
	rm -rf $(BUILD)/shot && mkdir -p $(BUILD)/shot
	cp $(BUILD)/data/torix.fnt $(BUILD)/data/torix.pcy $(BUILD)/data/torix.sav $(BUILD)/shot/
	cd $(BUILD)/shot && ../torix-headless --time 1000 < $(CURDIR)/docs/screenshot.script 2>/dev/null; test -f screenshot.bin
	$(BUILD)/mkshot $(BUILD)/shot/screenshot.bin 1280 960 docs/screenshot.png

clean:
	rm -rf $(BUILD) build-asan
