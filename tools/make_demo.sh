#!/usr/bin/env bash
# make_demo.sh BUILD_DIR [DEMO_DIR]: prepares the demo machine (DEMO_DIR,
# BUILD_DIR/demo by default): its machine file, a C: drive with KORVANE in
# C:\KORVANE and the tool adapters in C:\DOS, and a D: drive holding a small
# shareware CD. The CD is made anew each time; KORVANE.DAT, KORVANE.IDX and the
# catalogue folders on C: are kept, so the user's demo catalogue survives.
set -euo pipefail

build=$(cd "${1:?usage: make_demo.sh BUILD_DIR [DEMO_DIR]}" && pwd)
demo=${2:-$build/demo}
mkdir -p "$demo"
demo=$(cd "$demo" && pwd)
case $demo in
  *[[:space:]#]*) echo "make_demo.sh: the machine file cannot name a directory with blanks or #: $demo" >&2; exit 1 ;;
esac

tools=(PKUNZIP.EXE ARJ.EXE LHA.EXE XCOPY.EXE)
mklzh=$build/tools/mklzh
for needed in "$build/KORVANE.EXE" "$mklzh" "${tools[@]/#/$build/dostools/}"; do
  [ -x "$needed" ] || { echo "make_demo.sh: $needed is missing; build first" >&2; exit 1; }
done
[ -f "$build/package/KORVANE.HLP" ] || { echo "make_demo.sh: $build/package/KORVANE.HLP is missing; build first" >&2; exit 1; }
for archiver in zip arj; do
  command -v "$archiver" >/dev/null || { echo "make_demo.sh: $archiver is not installed" >&2; exit 1; }
done

# dos_text FILE LINE...: the lines with CR LF ends, as DOS writes them.
dos_text() {
  local file=$1
  shift
  : >"$file"
  local line
  for line in "$@"; do printf '%s\r\n' "$line" >>"$file"; done
}

# --- The machine file -------------------------------------------------------
# Rewritten only while it is as this script wrote it (its last line holds the
# checksum of the others): a file the user edited, say with a drive line for
# their own CD, is kept.
machine_file() {
  cat <<EOF
# The KORVANE demo machine, made by tools/make_demo.sh.
C:    $demo/C
D:    $demo/D    label=SHAREWARE01 readonly
Z:    /
LPT1: $demo/LPT1.TXT
EOF
}
checksum() { sha256sum | cut -d' ' -f1; }
conf=$demo/korvane.conf
sum_line='# Kept by make_demo.sh once edited; rewritten while unchanged:'
body=$(machine_file)
# A file of exactly these lines, without the checksum line, is ours too.
if [ ! -e "$conf" ] || [ "$(cat "$conf")" = "$body" ] ||
  [ "$(tail -n 1 "$conf")" = "$sum_line $(head -n -1 "$conf" | checksum)" ]; then
  printf '%s\n%s %s\n' "$body" "$sum_line" "$(printf '%s\n' "$body" | checksum)" >"$conf"
else
  echo "make_demo.sh: $conf was edited; kept as it is"
fi

# --- C: KORVANE installed, the tools in C:\DOS --------------------------------
c=$demo/C
mkdir -p "$c/KORVANE" "$c/DOS" "$c/TEMP"
cp -f "$build/KORVANE.EXE" "$c/KORVANE/KORVANE.EXE"
if [ -d "$build/package" ]; then
  # The help and dictionary files, as INSTALLE would copy them.
  for f in "$build/package"/*; do
    [ -f "$f" ] || continue
    name=$(basename "$f")
    case $name in
      INSTALLE.EXE | KORVANE.DAT | KORVANE.IDX) ;;
      PERSO.DIC) [ -e "$c/KORVANE/$name" ] || cp "$f" "$c/KORVANE/$name" ;;
      *) cp -f "$f" "$c/KORVANE/$name" ;;
    esac
  done
fi
for tool in "${tools[@]}"; do cp -f "$build/dostools/$tool" "$c/DOS/$tool"; done
[ -e "$c/AUTOEXEC.BAT" ] || dos_text "$c/AUTOEXEC.BAT" '@ECHO OFF' 'PATH C:\DOS;C:\KORVANE'
if [ ! -e "$c/KORVANE/KORVANE.DAT" ]; then
  # The defaults, with the tools' full paths as the Setup's tool search fills them in.
  dos_text "$c/KORVANE/KORVANE.DAT" \
    'V 1.4' '00/00/00' 'A' '*.*' \
    'C:\DOS\XCOPY.EXE' '/Y' \
    'C:\DOS\ARJ.EXE' 'e -y' '.ARJ' \
    'C:\DOS\LHA.EXE' 'e -m -c' '.LZH' \
    'C:\DOS\PKUNZIP.EXE' '-e -d -o' '.ZIP' \
    'C:\TEMP' '' 'FILE_ID.DIZ DESC.SDI' '' '' \
    FALSE TRUE TRUE FALSE TRUE TRUE FALSE FALSE TRUE TRUE FALSE TRUE TRUE FALSE \
    0 1500 80 1 1 '15' '18' '27 69' '27 70'
fi

# --- D: the shareware CD ------------------------------------------------------
d=$demo/D.new
stage=$demo/.stage
rm -rf "$d" "$stage"
mkdir -p "$d"

# program DIR NAME.EXT DATE DIZ-LINE...: an archive in D:\DIR holding the
# program, its documentation and its FILE_ID.DIZ, all dated DATE.
program() {
  local dir=$1 file=$2 date=$3
  shift 3
  local base=${file%.*} ext=${file##*.}
  rm -rf "$stage"
  mkdir -p "$stage" "$d/$dir"
  dos_text "$stage/FILE_ID.DIZ" "$@"
  dos_text "$stage/$base.DOC" "$1" '' "Run $base.EXE from any directory. Press F1 for help." \
    'This program is shareware: try it for 30 days, then register.'
  printf 'MZ%s demo program placeholder\r\n' "$base" >"$stage/$base.EXE"
  touch -d "$date" "$stage"/*
  local out=$d/$dir/$file
  local members=(FILE_ID.DIZ "$base.EXE" "$base.DOC")
  case $ext in
    ZIP) (cd "$stage" && zip -q -X -D "$out" "${members[@]}") ;;
    ARJ) (cd "$stage" && arj a -y "$out" "${members[@]}" >/dev/null) ;;
    LZH) (cd "$stage" && "$mklzh" "$out" "${members[@]}") ;;
  esac
  touch -d "$date" "$out"
}

program GAMES/ARCADE ASTROPOD.ZIP '1995-03-14 10:20' \
  'ASTRO POD v2.1 - Arcade space shooter.' \
  'Pilot your pod through eight asteroid' \
  'belts, collect fuel cells and blast the' \
  'Zorgon mother ship. VGA, Sound Blaster.'
program GAMES/ARCADE BLOKFALL.ARJ '1994-11-02 18:45' \
  'BLOCK FALL 1.3 - Falling blocks game' \
  'with twelve speeds, a two player mode' \
  'and a hall of fame. EGA/VGA.'
program GAMES/ARCADE TUNNELRX.LZH '1996-01-20 09:05' \
  'TUNNEL RACER X v1.0 - Race through' \
  'twisting neon tunnels at full speed.' \
  'Joystick or keyboard. 386 or better.'
program GAMES/PUZZLE MAZEMIND.ZIP '1995-07-08 14:30' \
  'MAZE MIND 3.0 - One hundred maze' \
  'puzzles, from easy to fiendish, with' \
  'a level editor. Mouse supported.'
program GAMES/PUZZLE TILESWAP.LZH '1994-05-17 20:10' \
  'TILE SWAP v1.2 - Slide the tiles to' \
  'rebuild the picture before the clock' \
  'runs out. 30 pictures included.'
program GAMES/PUZZLE WORDWEB.ARJ '1996-04-02 11:00' \
  'WORD WEB 2.0 - Find the hidden words' \
  'in a grid of letters. English word list' \
  'of 20 000 words, printable grids.'
program UTILS/DISK DSKTIDY.ZIP '1995-02-11 16:40' \
  'DISK TIDY 4.2 - Sorts directories,' \
  'removes empty folders and lists the' \
  'largest files on any drive.'
program UTILS/DISK FASTFMT.ARJ '1994-09-23 08:15' \
  'FAST FORMAT 1.7 - Formats floppy disks' \
  'in half the usual time, with a verify' \
  'pass and 1.68 Mb extra formats.'
program UTILS/DISK SECTORED.LZH '1995-12-05 22:00' \
  'SECTOR EDIT v0.9 - Browse and patch' \
  'disk sectors in hex or text. For' \
  'experienced users: back up first!'
# A late upload that FILES.BBS does not list yet: its description comes from
# its FILE_ID.DIZ when the list is imported.
program UTILS/DISK UNERASE.ZIP '1996-03-28 21:15' \
  'UNERASE 2.4 - Brings back files deleted' \
  'by mistake, while their clusters are' \
  'still free. FAT12 and FAT16 drives.'
program TEXT BBSGUIDE.ZIP '1995-06-30 12:00' \
  'THE BBS GUIDE - A beginner'"'"'s handbook' \
  'to bulletin board systems: modems,' \
  'protocols, file areas and etiquette.'
program TEXT MODEMFAQ.ARJ '1996-02-14 19:30' \
  'MODEM FAQ 1996 - Answers to the most' \
  'asked questions about modem settings,' \
  'init strings and transfer speeds.'

# The files list of D:\UTILS\DISK: name, size and date, then the description
# from column 34, continuation lines indented to that column.
files_list() {
  local dir=$d/UTILS/DISK list=$d/UTILS/DISK/FILES.BBS
  dos_text "$list" 'Disk utilities - SHAREWARE CD volume 1' '-------------------------------------------------------'
  local entry name rest first line
  for entry in \
    'DSKTIDY.ZIP|Sorts directories, removes empty|folders, lists the largest files.' \
    'FASTFMT.ARJ|Formats floppy disks fast, with|a verify pass.' \
    'SECTORED.LZH|Sector editor in hex or text.'; do
    IFS='|' read -r name first rest <<<"$entry"
    printf '%-12s %8d  %s  %s\r\n' "$name" "$(stat -c %s "$dir/$name")" \
      "$(date -r "$dir/$name" +%m-%d-%y)" "$first" >>"$list"
    [ -z "$rest" ] || printf '%33s%s\r\n' '' "$rest" >>"$list"
  done
  touch -d '1996-04-10 10:00' "$list"
}
files_list

dos_text "$d/README.TXT" \
  'SHAREWARE CD - Volume 1' \
  '' \
  'This disc holds shareware and freeware programs collected from' \
  'bulletin board systems. Every archive carries a FILE_ID.DIZ' \
  'description.' \
  '' \
  '  \GAMES\ARCADE   action games' \
  '  \GAMES\PUZZLE   puzzles and word games' \
  '  \UTILS\DISK     disk utilities (with a FILES.BBS list)' \
  '  \TEXT           guides and documents' \
  '' \
  'Shareware is not free: if you keep using a program, register it' \
  'with its author.'
touch -d '1996-04-10 10:00' "$d/README.TXT"

find "$d" -type d -exec touch -d '1996-04-10 10:00' {} +
rm -rf "$stage" "$demo/D"
mv "$d" "$demo/D"
echo "Demo machine ready in $demo"
