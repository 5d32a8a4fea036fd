#!/bin/sh
# The version library exports its five functions and nothing else.
set -eu
expected="ConvertZodToTal97
GetHeaderVersion
GetTalFileVersion
GetTalVersion
SetVerboseMode"
actual=$(nm -D --defined-only "$1" | awk '{print $NF}' | sort)
if [ "$actual" != "$expected" ]; then
    echo "exported symbols of $1:"
    echo "$actual"
    exit 1
fi
