#!/usr/bin/env bash
# scripts/check-layers on a scratch tree: a clean tree passes, an upward include fails naming its file
# and line, a listed exception passes, and a listed exception that no longer applies fails.
set -u
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/docs" "$tree/scripts" "$tree/src/model" "$tree/src/layout"
printf -- '- `model`: data.\n- `layout`: typesetting.\n' >"$tree/docs/layers.md"
printf '#include "model/document/line.h"\n' >"$tree/src/layout/flow.cpp"
printf '#pragma once\n' >"$tree/src/model/line.h"
failed=0
expect() {  # expect STATUS DESCRIPTION [TEXT THE OUTPUT MUST HOLD]
    out=$("$check" --root "$tree" 2>&1)
    status=$?
    if [ "$status" -ne "$1" ] || { [ -n "${3:-}" ] && ! grep -qF "$3" <<<"$out"; }; then
        echo "FAIL: $2 (status $status)"; echo "$out"; failed=1
    fi
}
expect 0 "downward include"
printf '#include "platform/afx/x.h"\n\n#include "layout/flow.h"\n' >"$tree/src/model/line.cpp"
expect 1 "upward include" 'src/model/line.cpp:3: model includes "layout/flow.h"'
printf 'model -> layout  src/model/line.cpp  the line asks the typesetter\n' \
    >"$tree/scripts/layer-exceptions.txt"
expect 0 "listed exception"
printf 'model -> layout  src/model/line.cpp\n' >"$tree/scripts/layer-exceptions.txt"
expect 1 "exception without a reason" "needs"
printf '#include "model/document/line.h"\n' >"$tree/src/model/line.cpp"
printf 'model -> layout  src/model/line.cpp  the line asks the typesetter\n' \
    >"$tree/scripts/layer-exceptions.txt"
expect 1 "stale exception" "remove the line"
if [ "$failed" -eq 0 ]; then echo "5 passed, 0 failed"; fi
exit "$failed"
