# Build front end: `make` builds everything into build/bin, `make test` builds
# and runs every test under the sanitizers, `make run` starts the workbench.

BUILD      := build
TESTBUILD  := build/sanitize
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN  := -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: all test run packages clean screenshot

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

packages:
	@tools/ensure-packages.sh

clean:
	rm -rf $(BUILD)
