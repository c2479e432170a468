#!/usr/bin/env bash
# batch_files_test.sh SOURCE_DIR: the package's batch files with a stand-in
# KORVANE.EXE that records how it was started: KORVNORM.BAT and KORVCLUB.BAT
# start it in their own directory with the items given, KORVFAST.BAT with
# the scrolling delay at 0 and the user's delay put back afterwards.
set -euo pipefail
src=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/korv-bat-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

dir=$tmp/C/KORVANE
mkdir -p "$dir" "$tmp/elsewhere"
cp "$src"/data/package/*.BAT "$dir/"
# The stand-in: records its directory, its arguments and the delay it found,
# then writes the delay given in NEW_DELAY, as the Options screen would.
cat >"$dir/KORVANE.EXE" <<'STUB'
#!/bin/sh
{ pwd; printf '%s|' "$@"; echo; sed -n 35p KORVANE.DAT | tr -d '\r'; } >started.txt
if [ -n "${NEW_DELAY:-}" ]; then
  awk -v v="$NEW_DELAY" 'NR == 35 { printf "%s\r\n", v; next } { print }' KORVANE.DAT >dat.new && mv dat.new KORVANE.DAT
fi
exit 3
STUB
chmod +x "$dir/KORVANE.EXE"
for i in $(seq 1 43); do
  case $i in 35) printf '40\r\n' ;; *) printf 'line %s\r\n' "$i" ;; esac
done >"$dir/KORVANE.DAT"
dat=$(cat "$dir/KORVANE.DAT")

cd "$tmp/elsewhere"
code=0
"$dir/KORVNORM.BAT" || code=$?
[ "$code" = 3 ] || fail "KORVNORM.BAT: exit code $code"
[ "$(sed -n 1p "$dir/started.txt")" = "$dir" ] || fail "KORVNORM.BAT: not started in its directory"

code=0
"$dir/KORVCLUB.BAT" 'CLUB 1' 'D:\FILES' 'D:\FILES\FILES.BBS' 34 3 || code=$?
[ "$code" = 3 ] || fail "KORVCLUB.BAT: exit code $code"
[ "$(sed -n 2p "$dir/started.txt")" = 'CLUB 1|D:\FILES|D:\FILES\FILES.BBS|34|3|' ] || fail "KORVCLUB.BAT: items"
if "$dir/KORVCLUB.BAT" ONLY TWO 2>/dev/null; then fail "KORVCLUB.BAT: two items accepted"; fi

code=0
"$dir/KORVFAST.BAT" || code=$?
[ "$code" = 3 ] || fail "KORVFAST.BAT: exit code $code"
[ "$(sed -n 3p "$dir/started.txt")" = 0 ] || fail "KORVFAST.BAT: delay not 0 at start"
[ "$(cat "$dir/KORVANE.DAT")" = "$dat" ] || fail "KORVFAST.BAT: KORVANE.DAT not put back"

NEW_DELAY=15 "$dir/KORVFAST.BAT" || true
[ "$(sed -n 35p "$dir/KORVANE.DAT")" = $'15\r' ] || fail "KORVFAST.BAT: the delay chosen in the session lost"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "batch files checked"
