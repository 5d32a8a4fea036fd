#!/bin/sh
# The program in a desktop window ends when its display goes away, instead of hanging in its own
# teardown. Skips (77) where no virtual display can start.
prog=$1
. "$(dirname "$0")/virtual_display.sh"
docs=$(mktemp -d)
DISPLAY="$display" TAL_HEADLESS=0 XDG_DOCUMENTS_DIR="$docs" "$prog" >/dev/null 2>&1 &
program=$!
sleep 3
kill $xvfb
wait $xvfb 2>/dev/null
i=0
while kill -0 $program 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
rm -rf "$docs"
if kill -0 $program 2>/dev/null; then
  kill -9 $program
  echo "the program still ran 10 s after its display went away"
  exit 1
fi
echo "the program ended with its display"
