#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and UBSan) and runs every
# test with CTest. Extra arguments go to ctest (for example: -R Template). A C++ file that drifts
# from .clang-format fails it first, with the command that formats it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
scripts/check-format
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DIT_SANITIZE=ON -DIT_TESTS=ON
cmake --build build/test --parallel "$jobs"
cd build/test
ctest --output-on-failure --parallel "$jobs" --timeout 600 "$@"
