#!/usr/bin/env bash
# coverage.sh BUILD_DIR [--missing N]: how much of the sample CD's
# descriptions (the FILE_ID.DIZ of every archive of the demo's D: drive) and
# of the description texts in data/coverage the built KORV.DIC translates:
# the share of the English words (Debian's word list, two letters or more)
# that it translates. data/coverage/review holds the real FILE_ID.DIZ texts
# and BBS files lists the glossary was reviewed on; data/coverage/held_out
# real ones it was never looked at for, the measure that counts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: coverage.sh BUILD_DIR [--missing N]}" && pwd)
shift
tmp=$(mktemp -d "${TMPDIR:-/tmp}/korv-coverage-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

bash "$root/tools/make_demo.sh" "$build" "$tmp/demo" >/dev/null
sample=$tmp/sample-cd-descriptions.txt
: >"$sample"
while IFS= read -r -d '' archive; do
  mkdir -p "$tmp/x" && rm -rf "$tmp/x"/*
  case ${archive##*.} in
    ZIP) unzip -qq -C -o "$archive" FILE_ID.DIZ -d "$tmp/x" ;;
    ARJ) (cd "$tmp/x" && arj e -y "$archive" FILE_ID.DIZ >/dev/null) ;;
    LZH) (cd "$tmp/x" && lha -eq "$archive" FILE_ID.DIZ) ;;
  esac
  [ -f "$tmp/x/FILE_ID.DIZ" ] && cat "$tmp/x/FILE_ID.DIZ" >>"$sample"
done < <(find "$tmp/demo/D" -type f \( -name '*.ZIP' -o -name '*.ARJ' -o -name '*.LZH' \) -print0 | sort -z)

words=/usr/share/dict/american-english   # Debian's wamerican
english=()
[ -f "$words" ] && english=(--english "$words")
cd "$tmp"
echo "== review set and sample CD"
"$build/tools/korvlex_coverage" "$build/package/KORV.DIC" "$(basename "$sample")" \
  "$root"/data/coverage/*.txt "$root"/data/coverage/review/*.txt "${english[@]}"
echo "== held out"
"$build/tools/korvlex_coverage" "$build/package/KORV.DIC" "$root"/data/coverage/held_out/*.txt "${english[@]}" "$@"
