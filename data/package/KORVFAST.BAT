#!/bin/sh
# KORVFAST.BAT: starts KORVANE with the lists' scrolling delay at 0 for this
# session. The delay is line 35 of KORVANE.DAT; the one found there is put
# back afterwards, unless it was changed on the Options screen meanwhile.
cd "$(dirname "$0")" || exit 1
dat=KORVANE.DAT
line=35

delay() { sed -n "${line}p" "$dat" 2>/dev/null | tr -d '\r'; }

set_delay() {
  tmp=$(mktemp "${TMPDIR:-/tmp}/korvfast.XXXXXX") || return 1
  awk -v n="$line" -v v="$1" 'NR == n { printf "%s\r\n", v; next } { print }' "$dat" >"$tmp" &&
    cat "$tmp" >"$dat"
  rm -f "$tmp"
}

saved=$(delay)
case $saved in
  '' | 0 | *[!0-9]*) saved= ;;
  *) set_delay 0 || saved= ;;
esac
./KORVANE.EXE "$@"
code=$?
if [ -n "$saved" ] && [ "$(delay)" = 0 ]; then set_delay "$saved"; fi
exit $code
