#!/bin/sh
# KORVCLUB.BAT TITLE DIRECTORY LIST COLUMN ROW: catalogues a club or BBS
# disk without dialogs, from the files list it holds, through KORVANE's
# command line, then opens the main menu.
if [ $# -ne 5 ]; then
  echo "Usage : KORVCLUB.BAT TITRE RÉPERTOIRE LISTE COLONNE LIGNE" >&2
  echo "Exemple : KORVCLUB.BAT CLUB_1 'D:\\FILES' 'D:\\FILES\\FILES.BBS' 34 3" >&2
  exit 2
fi
cd "$(dirname "$0")" || exit 1
exec ./KORVANE.EXE "$1" "$2" "$3" "$4" "$5"
