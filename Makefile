# ZORP: `make play` builds and starts the game, `make test` builds and runs
# every test. Both install the Debian packages they need when run as root.

BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake g++ libncurses-dev libasound2-dev libgtest-dev libbenchmark-dev tmux

.PHONY: play test build deps bench clean

deps:
	@sh tools/deps.sh $(PACKAGES)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

# The game writes its screen files into its current directory: run it in
# a directory of the build, never in the checkout.
play: build
	@mkdir -p $(BUILD)/run
	cd $(BUILD)/run && ../zorp

test: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cd $(BUILD) && for b in bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done

clean:
	rm -rf $(BUILD)
