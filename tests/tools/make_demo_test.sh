#!/usr/bin/env bash
# make_demo_test.sh SOURCE_DIR BUILD_DIR: makes the demo machine in a
# temporary directory, checks its drives, its files and its archives (each
# opened by its adapter as the full analysis does), then makes it again and
# checks that the user's settings and catalogue are kept.
set -euo pipefail
src=$1
build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/korv-demo-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
demo=$tmp/demo
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

bash "$src/tools/make_demo.sh" "$build" "$demo" >/dev/null

for f in C/AUTOEXEC.BAT C/KORVANE/KORVANE.EXE C/KORVANE/KORVANE.DAT C/KORVANE/KORVANE.HLP \
  C/DOS/PKUNZIP.EXE C/DOS/ARJ.EXE C/DOS/LHA.EXE C/DOS/XCOPY.EXE \
  D/README.TXT D/UTILS/DISK/FILES.BBS; do
  [ -f "$demo/$f" ] || fail "missing $f"
done
[ -d "$demo/C/TEMP" ] || fail "missing C:\\TEMP"

conf=$demo/korvane.conf
grep -Eq "^C: +$demo/C\$" "$conf" || fail "machine file: C:"
grep -Eq "^D: +$demo/D +label=[A-Z0-9_]{1,11}( |\$)" "$conf" || fail "machine file: D:"
grep -Eq '^Z: +/$' "$conf" || fail "machine file: Z:"
grep -Eq "^LPT1: +$demo/LPT1.TXT\$" "$conf" || fail "machine file: LPT1:"

grep -q '^PATH C:\\DOS;C:\\KORVANE'$'\r''$' "$demo/C/AUTOEXEC.BAT" || fail "AUTOEXEC.BAT: PATH"
! grep -q / "$demo/C/AUTOEXEC.BAT" || fail "AUTOEXEC.BAT names a host path"

dat=$demo/C/KORVANE/KORVANE.DAT
[ "$(wc -l <"$dat")" = 43 ] || fail "KORVANE.DAT: not 43 lines"
[ "$(grep -c $'\r$' "$dat")" = 43 ] || fail "KORVANE.DAT: lines not ended by CR LF"
line() { sed -n "${1}p" "$dat" | tr -d '\r'; }
[ "$(line 1)" = 'V 1.4' ] || fail "KORVANE.DAT: version line"
[ "$(line 5)" = 'C:\DOS\XCOPY.EXE' ] || fail "KORVANE.DAT: copier"
[ "$(line 7) $(line 10) $(line 13)" = 'C:\DOS\ARJ.EXE C:\DOS\LHA.EXE C:\DOS\PKUNZIP.EXE' ] || fail "KORVANE.DAT: decompressors"
[ "$(line 16)" = 'C:\TEMP' ] || fail "KORVANE.DAT: destination"
[ "$(line 36)" = 1500 ] || fail "KORVANE.DAT: beep tone"

# Every archive gives up its description to its adapter, run as the analysis runs it.
declare -A adapter=([ZIP]="PKUNZIP.EXE -e -d -o" [ARJ]="ARJ.EXE e -y" [LZH]="LHA.EXE e -m -c")
declare -A formats=()
count=0
while IFS= read -r archive; do
  ext=${archive##*.}
  read -r exe params <<<"${adapter[$ext]}"
  work=$tmp/work-$count
  mkdir -p "$work"
  # shellcheck disable=SC2086
  if ! (cd "$work" && "$demo/C/DOS/$exe" $params "$archive" FILE_ID.DIZ DESC.SDI >/dev/null); then
    fail "$exe cannot extract the description of ${archive#"$demo"/}"
  elif ! grep -q $'\r$' "$work/FILE_ID.DIZ"; then
    fail "no DOS description in ${archive#"$demo"/}"
  fi
  formats[$ext]=1
  count=$((count + 1))
done < <(find "$demo/D" -type f \( -name '*.ZIP' -o -name '*.ARJ' -o -name '*.LZH' \))
[ "$count" -ge 6 ] || fail "only $count archives on D:"
[ "${#formats[@]}" = 3 ] || fail "not every archive format on D:"
[ "$(find "$demo/D" -mindepth 2 -type d | wc -l)" -ge 2 ] || fail "no nested directories on D:"

# The files list: each file line names an archive of its directory with its
# size, and the description starts at column 34.
list=$demo/D/UTILS/DISK/FILES.BBS
listed=0
while IFS= read -r entry; do
  entry=${entry%$'\r'}
  case $entry in '' | ' '* | Disk* | ---*) continue ;; esac
  read -r name size _ <<<"$entry"
  [ -f "$demo/D/UTILS/DISK/$name" ] || fail "FILES.BBS names a missing $name"
  [ "$size" = "$(stat -c %s "$demo/D/UTILS/DISK/$name")" ] || fail "FILES.BBS: size of $name"
  [ "${entry:32:1}" = ' ' ] && [ "${entry:33:1}" != ' ' ] || fail "FILES.BBS: description column of $name"
  listed=$((listed + 1))
done <"$list"
[ "$listed" = 3 ] || fail "FILES.BBS lists $listed files"

# Made again: the CD is the same, the user's settings and catalogue stay.
before=$(cd "$demo/D" && find . -type f -printf '%p %s %TY-%Tm-%Td\n' | sort)
printf 'edited\r\n' >>"$dat"
made_conf=$(cat "$conf")
: >"$demo/C/KORVANE/KORVANE.IDX"
mkdir -p "$demo/C/KORVANE/ID_1"
bash "$src/tools/make_demo.sh" "$build" "$demo" >/dev/null
after=$(cd "$demo/D" && find . -type f -printf '%p %s %TY-%Tm-%Td\n' | sort)
[ "$before" = "$after" ] || fail "the CD differs when made again"
[ "$(tail -n 1 "$dat")" = $'edited\r' ] || fail "KORVANE.DAT replaced"
[ "$(cat "$conf")" = "$made_conf" ] || fail "the machine file differs when made again"

# A drive line the user adds to the machine file survives the next run.
echo "E:    $tmp/mycd" >>"$conf"
edited_conf=$(cat "$conf")
bash "$src/tools/make_demo.sh" "$build" "$demo" >/dev/null
[ "$(cat "$conf")" = "$edited_conf" ] || fail "the user's machine file was overwritten"
[ -f "$demo/C/KORVANE/KORVANE.IDX" ] && [ -d "$demo/C/KORVANE/ID_1" ] || fail "catalogue removed"
[ -z "$(find "$demo" -name '.*' -mindepth 1)" ] || fail "work files left behind"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "demo machine checked: $count archives"
