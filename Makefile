# Build front end: `make` builds everything into build/bin, `make test` builds
# and runs every test under the sanitizers, `make run` starts the workbench.

BUILD      := build
TESTBUILD  := build/sanitize
FUZZBUILD  := build/fuzz
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 600
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN  := -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: all test run packages clean screenshot fuzz soak

all: packages
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_GEN)
	cmake --build $(BUILD) -j $(JOBS)

test: all
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DTARN_SANITIZE=ON $(CMAKE_GEN)
	cmake --build $(TESTBUILD) -j $(JOBS)
	cd $(TESTBUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: all
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: set DISPLAY (or run under Xvfb) to start the workbench build/bin/tarn."; \
	  exit 1; \
	fi
	@if [ -x $(BUILD)/bin/tarn ]; then $(BUILD)/bin/tarn; \
	else echo "The workbench is not built yet; the monitor is: $(BUILD)/bin/quern"; fi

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

clean:
	rm -rf $(BUILD)
