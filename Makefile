# Two commands do all set-up on a fresh Debian or Ubuntu machine:
#   make play    install what is missing, build, and start the game
#   make check   install what is missing, build, and run every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= OFF
CMAKE_FLAGS ?=
# The browser build (platform/web) comes along wherever em++ is installed.
WEB ?= ON
FUZZ_SECONDS ?= 60

.PHONY: all setup build play check check-asan bench fuzz screenshot install clean web

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DTORIX_WERROR=$(WERROR) -DTORIX_WEB=$(WEB) $(CMAKE_FLAGS)

build: setup $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DTORIX_WERROR=$(WERROR) -DTORIX_WEB=$(WEB) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The browser build in $(BUILD)/web, a folder for any static web server:
#   cd build/web && python3 -m http.server 8000
web: setup $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DTORIX_WERROR=$(WERROR) -DTORIX_WEB=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target web

play: build
	cd $(BUILD)/play && exec ../torix

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
check-asan:
	$(MAKE) check BUILD=build-asan WEB=OFF CMAKE_FLAGS="-DTORIX_SANITIZE=ON -DTORIX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"

bench: build
	bash bench/run.sh $(BUILD)

# Each fuzz target for FUZZ_SECONDS (make fuzz FUZZ_SECONDS=600); needs clang's libFuzzer.
fuzz: build
	bash fuzz/run.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

# Installs the game under PREFIX (a launcher in bin, the game in libexec,
# data, desktop entry, metainfo, icons and man page in share).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Remakes the README's screenshot with torix-headless, in a scratch play
# directory, scaled to 1280 x 960 as the desktop window shows the page.
screenshot: build
	rm -rf $(BUILD)/shot && mkdir -p $(BUILD)/shot
	cp $(BUILD)/data/torix.fnt $(BUILD)/data/torix.pcy $(BUILD)/data/torix.sav $(BUILD)/shot/
	cd $(BUILD)/shot && ../torix-headless --time 1000 < $(CURDIR)/docs/screenshot.script 2>/dev/null; test -f screenshot.bin
	$(BUILD)/mkshot $(BUILD)/shot/screenshot.bin 1280 960 docs/screenshot.png

clean:
	rm -rf $(BUILD) build-asan
