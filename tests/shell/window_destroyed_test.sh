#!/bin/sh
# The program in a desktop window whose window another program destroys ends at once, says why on
# its standard error, and runs no teardown through the connection that refuses it: no sanitizer
# report. Skips (77) where no virtual display can start or no program can destroy the window.
prog=$1
command -v xdotool >/dev/null 2>&1 || exit 77
. "$(dirname "$0")/virtual_display.sh"
docs=$(mktemp -d)
DISPLAY="$display" TAL_HEADLESS=0 XDG_DOCUMENTS_DIR="$docs" "$prog" >/dev/null 2>"$docs/stderr" &
program=$!
window=
i=0
while [ -z "$window" ] && [ $i -lt 200 ]; do
  sleep 0.1
  window=$(DISPLAY="$display" xdotool search --name TalWord 2>/dev/null | head -n 1)
  i=$((i + 1))
done
status=0
if [ -z "$window" ]; then
  echo "the program showed no window"
  status=1
else
  # Let the program draw into its window first, then destroy the window under it.
  sleep 1
  DISPLAY="$display" xdotool windowclose "$window"
fi
i=0
while kill -0 $program 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 $program 2>/dev/null; then
  kill -9 $program
  echo "the program still ran 10 s after its window was destroyed"
  status=1
fi
kill $xvfb
wait $xvfb 2>/dev/null
if grep -q "Sanitizer\|runtime error" "$docs/stderr"; then
  cat "$docs/stderr"
  status=1
elif [ -n "$window" ] && ! grep -q "talword: the display refused" "$docs/stderr"; then
  echo "the program did not say why it ended:"
  cat "$docs/stderr"
  status=1
fi
rm -rf "$docs"
[ $status -eq 0 ] && echo "the program ended with its window"
exit $status
