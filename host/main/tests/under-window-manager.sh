#!/bin/sh
# Runs a command with a window manager on the display, as on a desktop:
# full screen is the window manager's to grant, not the program's.
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
"$@"
status=$?
kill "$manager" 2>/dev/null
exit "$status"
