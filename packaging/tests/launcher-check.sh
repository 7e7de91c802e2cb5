#!/bin/sh
# Runs the launcher against a fake program and a small set of shipped files: what it lays,
# what it leaves alone, and that a start refused by a running game rewrites nothing.
#   launcher-check.sh LAUNCHER-TEMPLATE
set -eu

template=$1
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
fail() { echo "launcher: $*" >&2; exit 1; }

mkdir -p "$top/bin" "$top/data/pictures" "$top/home" "$top/run"
printf 'help\r\n' >"$top/data/Read_me.txt"
printf 'dictionary' >"$top/data/Istok.vm0"
printf 'money' >"$top/data/Сбербанк.htm"
printf 'picture' >"$top/data/pictures/README.md"
sed -e 's|@VERMO_LAUNCH_DATA@|../data|' -e 's|@VERMO_LAUNCH_PROGRAM@|program|' \
    "$template" >"$top/bin/vermo"
cat >"$top/bin/program" <<'PROGRAM'
#!/bin/sh
echo "$PWD|$*"
PROGRAM
chmod +x "$top/bin/vermo" "$top/bin/program"

export XDG_DATA_HOME="$top/home" XDG_RUNTIME_DIR="$top/run"
work="$top/home/vermo"
inodes() { ls -i "$work" | sort; }

# Options go to the program unchanged, and nothing is laid.
[ "$("$top/bin/vermo" --help -x)" = "$PWD|--help -x" ] || fail "options not passed on"
[ ! -e "$work" ] || fail "options laid the working directory"

# The first start lays the three top-level files and starts the program in the directory.
printf 'mine' >"$top/user-words"
out=$("$top/bin/vermo")
[ "$out" = "$work|" ] || fail "program started as '$out'"
for name in Read_me.txt Istok.vm0 Сбербанк.htm; do
    cmp -s "$top/data/$name" "$work/$name" || fail "$name not laid"
done
[ ! -e "$work/pictures" ] && [ ! -e "$work/README.md" ] || fail "a subfolder was laid"

# Unchanged files are not rewritten; the user's files stay as they are.
cp "$top/user-words" "$work/UserSpik.bd"
before=$(inodes)
"$top/bin/vermo" >/dev/null
[ "$(inodes)" = "$before" ] || fail "unchanged files were rewritten"
cmp -s "$top/user-words" "$work/UserSpik.bd" || fail "the user's file changed"

# A changed shipped file is laid anew by a rename: a new file, the old one untouched where
# a running program still holds it.
exec 3<"$work/Read_me.txt"
printf 'edited' >"$work/Read_me.txt.edit" && mv "$work/Read_me.txt.edit" "$work/Read_me.txt"
exec 3<&-
exec 3<"$work/Read_me.txt"
"$top/bin/vermo" >/dev/null
cmp -s "$top/data/Read_me.txt" "$work/Read_me.txt" || fail "a changed file was not laid anew"
[ "$(cat <&3)" = edited ] || fail "the old file was written over in place"
exec 3<&-
ls -a "$work" | grep -q '^\.vermo-lay' && fail "a temporary file was left behind"

# While a game holds the lock, a start lays nothing, and the program is still started (to
# refuse itself with its message).
printf 'edited' >"$work/Istok.vm0"
before=$(inodes)
exec 9>"$top/run/Vermo.exe.lock"
flock -n 9 || fail "cannot take the lock"
out=$("$top/bin/vermo" 9>&-)
exec 9>&-
[ "$out" = "$work|" ] || fail "a refused start did not reach the program"
[ "$(inodes)" = "$before" ] && [ "$(cat "$work/Istok.vm0")" = edited ] ||
    fail "a start during a game rewrote files"

# With the game gone the next start lays the file again.
"$top/bin/vermo" >/dev/null
cmp -s "$top/data/Istok.vm0" "$work/Istok.vm0" || fail "the file was not laid after the game"
echo "launcher: all good"
