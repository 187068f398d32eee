# Build front end: `make` builds everything into build/bin, `make test` builds
# and runs every test, `make run` starts the workbench, `make install` and
# `make package` install the programs or build their Debian package.

BUILD      := build
TESTBUILD  := build/sanitize
CLANGBUILD := build/clang
FUZZBUILD  := build/fuzz
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 600
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN  := -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
PREFIX     ?= /usr/local

RELEASE    := -DCMAKE_BUILD_TYPE=Release
SANITIZED  := -DCMAKE_BUILD_TYPE=Debug -DTARN_SANITIZE=ON
CLANG      := -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++

# $(call build,FOLDER,CMAKE OPTIONS): configures and builds everything there.
define build
	cmake -S . -B $(1) $(2) $(CMAKE_GEN)
	cmake --build $(1) -j $(JOBS)
endef

# $(call check,FOLDER): runs every test of that build, windows offscreen.
define check
	cd $(1) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
endef

.PHONY: all test run install package packages test-packages clean fuzz soak

all: packages
	$(call build,$(BUILD),$(RELEASE))

# The tests run on the optimized programs as they ship (with the install and
# package tests), on a build under the address and undefined-behaviour
# sanitizers, and on a build by Clang, whose warnings differ from GCC's.
test: test-packages
	$(call build,$(BUILD),$(RELEASE))
	$(call check,$(BUILD))
	$(call build,$(TESTBUILD),$(SANITIZED))
	$(call check,$(TESTBUILD))
	$(call build,$(CLANGBUILD),$(CLANG))
	$(call check,$(CLANGBUILD))

run: all
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: set DISPLAY (or run under Xvfb) to start the workbench build/bin/tarn."; \
	  exit 1; \
	fi
	@if [ -x $(BUILD)/bin/tarn ]; then $(BUILD)/bin/tarn; \
	else echo "The workbench is not built yet; the monitor is: $(BUILD)/bin/quern"; fi

# The programs into PREFIX/bin, their data into PREFIX/share/tarn (DESTDIR is
# put in front of every path, as usual).
install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, written into build/.
package: test-packages all
	cmake --build $(BUILD) --target package

# Every fuzz target for FUZZ_SECONDS each, in a Clang build of its own.
fuzz:
	@tools/ensure-packages.sh clang libclang-rt-dev
	cmake -S . -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DTARN_FUZZ=ON $(CMAKE_GEN)
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzz_targets
	tests/fuzz/run-fuzzers.sh $(FUZZBUILD) $(FUZZ_SECONDS)

# An endless program in the workbench for SOAK_SECONDS: memory and Stop.
soak: all
	$(BUILD)/bin/tarn-soak $(SOAK_SECONDS)

packages:
	@tools/ensure-packages.sh

test-packages:
	@tools/ensure-packages.sh --test

clean:
	rm -rf $(BUILD)
