# ZORP: `make play` builds and starts the game, `make test` builds and runs
# every test. Both install the Debian packages they need when run as root.

BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
# make's own "Entering directory" lines say nothing here, in any sub-make
MAKEFLAGS += --no-print-directory
PREFIX   ?= /usr/local
# the game alone needs the first line; the tests and benchmarks the second
GAME_PACKAGES := cmake g++ libncurses-dev libasound2-dev
PACKAGES := $(GAME_PACKAGES) libgtest-dev libbenchmark-dev tmux
# `make screenshot`: the VGA console font, and Python for the drawing script
SHOT_PACKAGES := kbd python3
# `make deb`: the Debian package tools
DEB_PACKAGES := $(GAME_PACKAGES) debhelper dpkg-dev fakeroot lintian
# the fuzzers need clang with its libFuzzer runtime; without them they are skipped
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_SECONDS ?= 5

.PHONY: all play test test-unit test-release test-sanitize test-fuzz test-stress build deps bench strength clean screenshot \
        deps-game configure install deb

# Plain `make`: the game alone, built in $(BUILD). It installs nothing and
# runs nothing as root: missing packages are told, with the line to run.
all:
	@sh tools/deps.sh --check $(GAME_PACKAGES)
	$(CONFIGURE_GAME)
	$(BUILD_GAME)

deps:
	@sh tools/deps.sh $(PACKAGES)

deps-game:
	@sh tools/deps.sh $(GAME_PACKAGES)

# The game alone (Release, no tests): what playing and installing need.
CONFIGURE_GAME = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
BUILD_GAME = cmake --build $(BUILD) -j $(JOBS) --target zorp_program
configure: deps-game
	$(CONFIGURE_GAME)

build: configure
	$(BUILD_GAME)

# The game writes its screen files into its current directory: run it in
# a directory of the build, never in the checkout. It keeps every whole one
# it finds there, so when the screens' sources have changed since the last
# `make play` (the block they make differs from the copy kept beside them)
# the old files go first and it writes and shows the new ones.
RUN_SCREENS := $(addprefix $(BUILD)/run/,promo.scr overview.scr play.scr help.scr)
play: build
	@mkdir -p $(BUILD)/run
	@cmp -s $(BUILD)/data/screens.blk $(BUILD)/run/.screens.blk || \
	  { rm -f $(RUN_SCREENS) && cp $(BUILD)/data/screens.blk $(BUILD)/run/.screens.blk; }
	cd $(BUILD)/run && ../zorp

# Every test; the game built as released with warnings as errors; the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
# a short run of each fuzzer. Every stage runs, each adds one line to the
# summary, and the summary ends the output.
STAGES  := test-unit test-release test-sanitize test-fuzz
SUMMARY := $(BUILD)-test/stages.txt
# What the four builds share: the computer player's race table, computed
# once for the sources as they are.
CACHE   := -DZORP_RACE_TABLE_CACHE=$(abspath $(BUILD)-cache)
# Most tests wait on a terminal or a clock more than they compute: ctest runs
# twice as many as there are cores, as `make test-stress` proves they bear.
TEST_JOBS := $(shell echo $$((2 * $(JOBS))))

test: deps
	@mkdir -p $(BUILD)-test && : > $(SUMMARY)
	@status=0; for stage in $(STAGES); do $(MAKE) $$stage || status=1; done; \
	  echo; cat $(SUMMARY); exit $$status

# A stage that cannot build says so in its line.
test-unit:
	@mkdir -p $(BUILD)-test
	@{ cmake -S . -B $(BUILD)-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON $(CACHE) && \
	   cmake --build $(BUILD)-test -j $(JOBS); } || { echo "tests: build failed" | tee -a $(SUMMARY); exit 1; }
	@sh tools/ctest-stage.sh tests $(BUILD)-test $(TEST_JOBS) $(SUMMARY)

test-release:
	@mkdir -p $(BUILD)-test
	@{ cmake -S . -B $(BUILD)-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS=-Werror $(CACHE) && \
	   cmake --build $(BUILD)-release -j $(JOBS) --target zorp_program; } && \
	  echo "release: the game built with -Werror, no warning" | tee -a $(SUMMARY) || \
	  { echo "release: the game does not build with -Werror" | tee -a $(SUMMARY); exit 1; }

test-sanitize:
	@mkdir -p $(BUILD)-test
	@if ! sh tools/cc-supports.sh g++ -fsanitize=address,undefined; then \
	  echo "sanitizers: the compiler has no AddressSanitizer here, skipped" | tee -a $(SUMMARY); \
	elif cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZORP_SANITIZE=ON $(CACHE) && \
	     cmake --build $(BUILD)-asan -j $(JOBS); then \
	  sh tools/ctest-stage.sh sanitizers $(BUILD)-asan $(TEST_JOBS) $(SUMMARY); \
	else echo "sanitizers: build failed" | tee -a $(SUMMARY); exit 1; fi

test-fuzz:
	@mkdir -p $(BUILD)-test
	@sh tools/deps.sh --optional $(FUZZ_PACKAGES)
	@if ! sh tools/cc-supports.sh clang++ -fsanitize=fuzzer,address; then \
	  echo "fuzzers: clang with libFuzzer not found (apt-get install clang), skipped" | tee -a $(SUMMARY); \
	elif cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORP_FUZZ=ON \
	       -DCMAKE_CXX_COMPILER=clang++ -DZORP_FUZZ_SECONDS=$(FUZZ_SECONDS) $(CACHE) && \
	     cmake --build $(BUILD)-fuzz -j $(JOBS) --target zorp_fuzzers; then \
	  sh tools/ctest-stage.sh fuzzers $(BUILD)-fuzz $(TEST_JOBS) $(SUMMARY); \
	else echo "fuzzers: build failed" | tee -a $(SUMMARY); exit 1; fi

# The suite RUNS times (20 unless told) at ctest -j twice the cores, with
# every core kept busy by a CPU burner: a test that waits for a proxy or
# for too short a time fails here. Pin it with taskset to try fewer cores.
RUNS ?= 20
test-stress: deps
	@RUNS=$(RUNS) RACE_TABLE_CACHE=$(abspath $(BUILD)-cache) sh tools/test-stress.sh $(BUILD)-stress

bench: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && for b in bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done

# The computer player's strength: its points per turn beside the best
# possible, then its wins against two simpler players (minutes on 8 cores).
strength: configure
	cmake --build $(BUILD) -j $(JOBS) --target zorp-strength
	$(BUILD)/zorp-strength --turns 1000000
	$(BUILD)/zorp-strength --games 100000 --against keep-all-bank-300
	$(BUILD)/zorp-strength --games 1000000 --against best-points

clean:
	rm -rf $(BUILD) $(BUILD)-test $(BUILD)-release $(BUILD)-asan $(BUILD)-fuzz $(BUILD)-stress $(BUILD)-deb $(BUILD)-cache

# The game and its manual page under $(PREFIX) (bin/zorp, share/man/man6).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, built from a copy of the checkout's files in
# $(BUILD)-deb/zorp, so dpkg-buildpackage's results (zorp_*.deb and the
# rest, which it writes beside the source) stay in $(BUILD)-deb.
deb:
	@sh tools/deps.sh $(DEB_PACKAGES)
	rm -rf $(BUILD)-deb && mkdir -p $(BUILD)-deb/zorp
	git ls-files -z | xargs -0 cp --parents -t $(BUILD)-deb/zorp
	cd $(BUILD)-deb/zorp && dpkg-buildpackage -b -us -uc -J$(JOBS)
	@# lintian keeps caches under TMPDIR: in the build directory, not /tmp
	mkdir -p $(BUILD)-deb/tmp && TMPDIR=$(CURDIR)/$(BUILD)-deb/tmp lintian $(BUILD)-deb/zorp_*.changes
	@ls -l $(BUILD)-deb/*.deb

# The README's picture of the play screen, from the real game played headless.
screenshot: build
	@sh tools/deps.sh $(SHOT_PACKAGES)
	cmake --build $(BUILD) --target zorp_shot
	rm -rf $(BUILD)/shot && mkdir -p $(BUILD)/shot && cp $(BUILD)/zorp $(BUILD)/shot/zorp.exe
	cd $(BUILD)/shot && ../zorp_shot page.bin
	python3 tools/screenshot.py $(BUILD)/shot/page.bin docs/play-screen.png
