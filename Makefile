# make run: install what is missing, build, start Braidwick.
# make test: install what is missing, build, run every test.
# At most 8 compile jobs: the machines are shared.
JOBS ?= $(shell n=$$(nproc); [ "$$n" -gt 8 ] && n=8; echo $$n)

.PHONY: all deps build run test test-sanitize format-check bench clean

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

format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize
