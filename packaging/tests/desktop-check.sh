#!/bin/sh
# The menu entry as desktops read it: desktop-file-validate finds nothing wrong, and the
# entry names the program in English with Russian translations, is found by Russian and
# English keywords and matches the window by its WM_CLASS, the entry's id.
#   desktop-check.sh ENTRY
set -eu
entry=$1
fail() { echo "desktop entry: $*" >&2; exit 1; }

# The validator of Debian 12 knows the format up to version 1.4; SingleMainWindow came in 1.5.
found=$(desktop-file-validate "$entry" 2>&1 |
    grep -v 'key "SingleMainWindow" in group "Desktop Entry", but keys extending the format should start with "X-"' ||
    true)
[ -z "$found" ] || fail "desktop-file-validate: $found"

id=$(basename "$entry" .desktop)
for line in "Name=Vermo" "Name[ru]=Вермо" "GenericName[ru]=Игра в слова «Балда»" \
    "SingleMainWindow=true" "StartupWMClass=$id" "Icon=$id"; do
    grep -qxF "$line" "$entry" || fail "no line $line"
done
grep -q '^Keywords=.*crossword;' "$entry" && grep -q '^Keywords\[ru\]=.*кроссворд;' "$entry" ||
    fail "no English and Russian keywords"
grep -q '^Comment\[ru\]=' "$entry" && grep -q '^Comment=[A-Za-z]' "$entry" ||
    fail "no English comment with its Russian translation"
echo "desktop entry: all good"
