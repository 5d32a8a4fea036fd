#!/usr/bin/env bash
# scripts/check-layers on a scratch tree: a clean tree passes, an upward include fails naming its file
# and line (between model sub-folders too), a listed exception passes, a listed exception that no
# longer applies fails; a member defined above its class's folder fails naming both files unless the
# class is listed as spanning folders, and a free function defined above its declaration fails.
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
rm -f "$tree/scripts/layer-exceptions.txt"
expect 0 "clean again"

# Model sub-folders are layers of their own.
mkdir -p "$tree/src/model/base" "$tree/src/model/page"
printf -- '- `model/base`: helpers.\n- `model/page`: pages.\n- `layout`: typesetting.\n' >"$tree/docs/layers.md"
mv "$tree/src/model/line.h" "$tree/src/model/page/line.h"
rm -f "$tree/src/model/line.cpp"
printf '#include "model/page/line.h"\n' >"$tree/src/layout/flow.cpp"
printf '#pragma once\n' >"$tree/src/model/page/page.h"
printf '#include "model/page/page.h"\n' >"$tree/src/model/base/bytes.cpp"
expect 1 "model sub-folder includes a later one" 'model/base includes "model/page/page.h"'
rm "$tree/src/model/base/bytes.cpp"
expect 0 "sub-folders in order"

# Definitions: a member belongs to its class's folder, a free function to its declaration's.
printf '#pragma once\nclass TLLine {\n  public:\n    int Width() const;\n};\nint CountLines();\n' \
    >"$tree/src/model/page/line.h"
printf '#include "model/page/line.h"\n\nint TLLine::Width() const {\n    return 1;\n}\n' \
    >"$tree/src/layout/line_width.cpp"
expect 1 "member defined above its class" \
    'src/layout/line_width.cpp:3: TLLine::Width is defined in layout, above its class'"'"'s folder (src/model/page/line.h)'
printf '\n## Classes that span folders\n\n- `TLLine` (model/page): measured by the layout.\n' >>"$tree/docs/layers.md"
expect 0 "member of a listed class"
printf '#include "model/page/line.h"\n\nint CountLines() {\n    return 0;\n}\nstatic int Local() {\n    return 0;\n}\n' \
    >"$tree/src/layout/count.cpp"
expect 1 "free function defined above its declaration" \
    'src/layout/count.cpp:3: CountLines is defined in layout, above the folder of its declaration (src/model/page/line.h)'
printf 'int CountLines() {\n    return 0;\n}\n' >"$tree/src/model/page/line.cpp"
rm "$tree/src/layout/count.cpp"
expect 0 "free function defined with its declaration"
if [ "$failed" -eq 0 ]; then echo "all passed"; fi
exit "$failed"
