#!/bin/sh
# KORVNORM.BAT: starts KORVANE from the directory it is installed in.
cd "$(dirname "$0")" || exit 1
exec ./KORVANE.EXE "$@"
