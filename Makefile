# Tavelon: `make run` and `make test` work on a fresh Debian 12 machine as root.
SHELL := /bin/bash
JOBS ?= 2
BUILD := build
HOST_BUILD := $(BUILD)/host
SERVER_BUILD := $(BUILD)/server

.PHONY: all deps gen pages host build run server test test-host test-server test-unit test-browser test-e2e typecheck bench bench-server clean

all: build

deps:
	@bash scripts/install-deps.sh

gen: deps
	@node scripts/gen-assets.mjs

pages: gen
	@node scripts/build-pages.mjs
	@node scripts/pack-assets.mjs $(BUILD)/pages $(BUILD)/asset-pack

host: pages
	@cmake -S host -B $(HOST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(HOST_BUILD) -j $(JOBS)

# The cloud service (server/): its own CMake project, tests and benchmark.
server: deps
	@cmake -S server -B $(SERVER_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(SERVER_BUILD) -j $(JOBS)
	@echo "built $(SERVER_BUILD)/tavelon-cloud"

build: host
	@echo "built $(BUILD)/tavelon"

run: build
	@bash scripts/run.sh

typecheck: deps
	@npx tsc --noEmit -p .

test-host: host
	@cd $(HOST_BUILD) && ctest --output-on-failure -j $(JOBS)

test-server: server
	@cd $(SERVER_BUILD) && ctest --output-on-failure -j $(JOBS)

test-unit: deps
	@npx vitest run

test-browser: pages
	@npx playwright test -c tests/browser/playwright.config.ts

test-e2e: build
	@bash scripts/with-display.sh node --test --test-concurrency=1 tests/e2e/

test: build typecheck
	@$(MAKE) --no-print-directory -k test-host test-server test-unit test-browser test-e2e

bench: build
	@bash scripts/with-display.sh node bench/run.mjs

bench-server: server
	@$(SERVER_BUILD)/cloud_bench $(SERVER_BUILD)/tavelon-cloud

clean:
	rm -rf $(BUILD) out
