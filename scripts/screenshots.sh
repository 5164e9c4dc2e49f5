#!/usr/bin/env bash
# Writes a PNG of every window of the desktop program (main window pages and dialogs),
# drawn on the offscreen platform: in Russian into OUTPUT_DIR, in English into OUTPUT_DIR/en.
# Usage: scripts/screenshots.sh [OUTPUT_DIR] [BUILD_DIR]
# The README's pictures of the main window: scripts/screenshots.sh docs/screenshots
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-screenshots}
build=${2:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target zorvex-prog
mkdir -p "$out/en"
# The language is given for each run, whatever the menu remembers.
QT_QPA_PLATFORM=offscreen "$build/src/ui/zorvex-prog" --lang ru --screenshots "$(cd "$out" && pwd)"
QT_QPA_PLATFORM=offscreen "$build/src/ui/zorvex-prog" --lang en --screenshots "$(cd "$out/en" && pwd)"
ls -1 "$out"/*.png "$out"/en/*.png
