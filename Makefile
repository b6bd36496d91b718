# ZORP: `make play` builds and starts the game, `make test` builds and runs
# every test. Both install the Debian packages they need when run as root.

BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake g++ libncurses-dev libasound2-dev libgtest-dev libbenchmark-dev tmux
# the fuzzers need clang with its libFuzzer runtime; without them they are skipped
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_SECONDS ?= 5

.PHONY: play test test-unit test-sanitize test-fuzz build deps bench strength clean screenshot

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

# Every test, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of each fuzzer.
test: deps test-unit test-sanitize test-fuzz

test-unit:
	cmake -S . -B $(BUILD)-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)-test -j $(JOBS)
	cd $(BUILD)-test && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	@if sh tools/cc-supports.sh g++ -fsanitize=address,undefined; then \
	  cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORP_SANITIZE=ON && \
	  cmake --build $(BUILD)-asan -j $(JOBS) && \
	  cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS); \
	else echo "test-sanitize: the compiler has no AddressSanitizer here, skipped"; fi

test-fuzz:
	@sh tools/deps.sh --optional $(FUZZ_PACKAGES)
	@if sh tools/cc-supports.sh clang++ -fsanitize=fuzzer,address; then \
	  cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORP_FUZZ=ON \
	    -DCMAKE_CXX_COMPILER=clang++ -DZORP_FUZZ_SECONDS=$(FUZZ_SECONDS) && \
	  cmake --build $(BUILD)-fuzz -j $(JOBS) && \
	  cd $(BUILD)-fuzz && ctest --output-on-failure -j $(JOBS); \
	else echo "test-fuzz: clang with libFuzzer not found (apt-get install clang), skipped"; fi

bench: build
	cd $(BUILD) && for b in bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done

# The computer player's strength: its points per turn beside the best
# possible, then its wins against two simpler players (minutes on 8 cores).
strength: build
	$(BUILD)/zorp-strength --turns 1000000
	$(BUILD)/zorp-strength --games 100000 --against keep-all-bank-300
	$(BUILD)/zorp-strength --games 1000000 --against best-points

clean:
	rm -rf $(BUILD) $(BUILD)-test $(BUILD)-asan $(BUILD)-fuzz

# The README's picture of the play screen, from the real game played headless.
screenshot: build
	cmake --build $(BUILD) --target zorp_shot
	rm -rf $(BUILD)/shot && mkdir -p $(BUILD)/shot && cp $(BUILD)/zorp $(BUILD)/shot/zorp.exe
	cd $(BUILD)/shot && ../zorp_shot page.bin
	python3 tools/screenshot.py $(BUILD)/shot/page.bin docs/play-screen.png
