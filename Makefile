# Front door: make run | make test | make bench | make fuzz | make install | make deb
BUILD_RELEASE := build/release
BUILD_TEST := build/test
BUILD_TSAN := build/tsan
BUILD_FUZZ := build/fuzz
# The programs whose threads meet: the engine, its effects, editing while it plays, the program and the CLI.
TSAN_TESTS := audio_tests effects_tests editing_tests app_tests cli_tests
CMAKE_GEN := -G Ninja
JOBS ?= 2
# Inputs each fuzz target runs: all of them together take about a minute on two cores.
FUZZ_RUNS ?= 8000
# Where `make install` puts the program; DESTDIR, when given, is put in front of it.
PREFIX ?= /usr/local
# What an installation holds, besides the documents and icons of the source tree.
INSTALLED := vantrel vantrel-cli products desktop_files man_pages

.PHONY: run test tsan fuzz bench specimen deps release install deb clean

deps:
	@bash scripts/install-deps.sh

release: deps
	@cmake -S . -B $(BUILD_RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF >/dev/null

run: release
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target vantrel
	./$(BUILD_RELEASE)/vantrel $(ARGS)

test: deps
	@cmake -S . -B $(BUILD_TEST) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON -DVANTREL_WERROR=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

# The same tests of the threaded programs under ThreadSanitizer, in a build of their own.
tsan: deps
	@cmake -S . -B $(BUILD_TSAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVANTREL_TSAN=ON -DVANTREL_WERROR=ON -DVANTREL_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_TSAN) -j $(JOBS) --target $(TSAN_TESTS)
	@cd $(BUILD_TSAN) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
		ctest --output-on-failure -j $(JOBS) -R '^($(subst $(eval) ,|,$(TSAN_TESTS)))\.'

# libFuzzer over every file reader, built with clang, AddressSanitizer and UndefinedBehaviorSanitizer in a
# build of its own; fails when a target crashes, leaks or times out.
fuzz:
	@bash scripts/install-deps.sh fuzz
	@cmake -S . -B $(BUILD_FUZZ) $(CMAKE_GEN) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DVANTREL_SANITIZE=ON -DVANTREL_FUZZ=ON -DVANTREL_WERROR=ON \
		-DVANTREL_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets
	@bash tests/fuzz/run_fuzzers.sh $(BUILD_FUZZ) $(FUZZ_RUNS) $(JOBS)

bench: release
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)
	@for b in $(BUILD_RELEASE)/bench/*_bench; do echo "== $$b"; "$$b" $(BENCH_ARGS); done

install: release
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target $(INSTALLED)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_RELEASE) --prefix "$(PREFIX)"

# The Debian package build/release/vantrel_VERSION_ARCH.deb, installed under /usr.
deb: release
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target $(INSTALLED)
	@cd $(BUILD_RELEASE) && cpack -G DEB
	@ls $(BUILD_RELEASE)/vantrel_*.deb

# Every font, picture and sound of the program on one sheet: build/specimen.png
specimen: release
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target specimen
	./$(BUILD_RELEASE)/tools/specimen build/specimen.png

clean:
	rm -rf build
