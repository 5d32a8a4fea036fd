# Sourced by the tests that run the program on a display of its own: starts a virtual display and
# sets `display` (its name, ":N") and `xvfb` (its process). Skips the test (77) where none can start.
command -v Xvfb >/dev/null 2>&1 || exit 77
n=$((400 + $$ % 500))
Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
i=0
while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -e "/tmp/.X11-unix/X$n" ] || { kill $xvfb 2>/dev/null; exit 77; }
display=":$n"
