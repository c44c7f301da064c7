# make run: install what is missing, build, start Braidwick.
# make test: install what is missing, build, run every test.
# At most 8 compile jobs: the machines are shared.
JOBS ?= $(shell n=$$(nproc); [ "$$n" -gt 8 ] && n=8; echo $$n)

.PHONY: all deps build run test test-sanitize fuzz format-check bench clean

all: build

deps:
	bash scripts/deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/braidwick

test: build
	ctest --preset default

# The unit and dialogue tests, then the terminal's end-to-end tests on the sanitized binary, so
# the front end is checked for memory faults too.
test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize
	ctest --test-dir build-sanitize --output-on-failure -R '^e2e\.terminal'

# Large knots of every family against the least the work needs; the figures also go to
# build/bench.json for scripts.
bench: build
	./build/braidwick_bench --benchmark_out=build/bench.json --benchmark_out_format=json

# The libFuzzer targets (clang, with the sanitizers), each for FUZZ_SECONDS from its committed
# seed corpus; new inputs go to build-fuzz/corpus, and a crash fails with its input saved in
# build-fuzz/artifacts and the end of the fuzzer's log shown.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = fuzz_line_editor fuzz_number_text fuzz_line_echo fuzz_dialogue
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$target build-fuzz/artifacts; \
	  dict=""; [ -f fuzz/$$target.dict ] && dict="-dict=fuzz/$$target.dict"; \
	  echo "Fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  if ! ./build-fuzz/$$target $$dict -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	      -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/$$target- \
	      build-fuzz/corpus/$$target fuzz/corpus/$$target > build-fuzz/$$target.log 2>&1; then \
	    tail -n 60 build-fuzz/$$target.log; exit 1; \
	  fi; \
	  grep -E '^Done|stat::number_of_executed_units' build-fuzz/$$target.log | head -n 1; \
	done

format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize build-fuzz
