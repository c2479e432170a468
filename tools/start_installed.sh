#!/usr/bin/env bash
# start_installed.sh [ARGS...]: starts the KORVANE that INSTALLE installed on
# the user's machine, found on the drives of its machine file ($KORVANE_CONF,
# else the XDG configuration place; C: first), from its directory X:\KORVANE.
set -euo pipefail
conf=${KORVANE_CONF:-${XDG_CONFIG_HOME:-$HOME/.config}/korvane/korvane.conf}

roots=()
if [ -f "$conf" ]; then
  base=$(cd "$(dirname "$conf")" && pwd)
  while read -r drive root _; do
    case $drive in [A-Za-z]:) ;; *) continue ;; esac
    root=${root%\"}
    root=${root#\"}
    case $root in
      '~') root=$HOME ;;
      '~/'*) root=$HOME/${root#\~/} ;;
      /*) ;;
      *) root=$base/$root ;;
    esac
    # C: first, the other drives in the file's order.
    case $drive in [Cc]:) roots=("$root" ${roots[@]+"${roots[@]}"}) ;; *) roots+=("$root") ;; esac
  done < <(sed 's/#.*//' "$conf")
else
  roots=("$HOME/.local/share/korvane/C")
fi

for root in ${roots[@]+"${roots[@]}"}; do
  for dir in "$root"/[Kk][Oo][Rr][Vv][Aa][Nn][Ee]; do
    if [ -x "$dir/KORVANE.EXE" ]; then
      cd "$dir"
      exec ./KORVANE.EXE "$@"
    fi
  done
done
echo "KORVANE is not installed on the machine of $conf:" >&2
echo "run build/package/INSTALLE.EXE as README.md says (\"Installing for daily use\")." >&2
exit 1
