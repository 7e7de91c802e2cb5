#!/bin/sh
# Starts the real program through its launcher, offscreen, as a user would: the first start
# lays the working directory and runs, whatever lies at the places older launchers took for
# the lock; a second start while a game runs changes no file there and shows the program's
# refusal; a refused lock place is named with its reason.
#   launcher-check.sh LAUNCHER SHIPPED-FOLDER
set -eu

launcher=$1
shipped=$2
top=$(mktemp -d)
games=""
planted_tmp=""
cleanup() {
    for pid in $games; do kill "$pid" 2>/dev/null || true; done
    for pid in $games; do wait "$pid" 2>/dev/null || true; done
    [ -z "$planted_tmp" ] || rm -f "$planted_tmp"
    rm -rf "$top"
}
trap cleanup EXIT
fail() { echo "launcher: $*" >&2; exit 1; }

mkdir -p "$top/home" "$top/tmp"
export HOME="$top/home" TMPDIR="$top/tmp" QT_QPA_PLATFORM=offscreen
unset XDG_RUNTIME_DIR XDG_DATA_HOME
work="$HOME/.local/share/vermo"

# Starts a game in the background; its pid in $game, its standard error in the named file.
start() {
    "$launcher" >/dev/null 2>"$top/$1" &
    game=$!
    games="$games $game"
}
# Waits up to 30 s for the shell condition.
await() {
    i=0
    until eval "$1"; do
        i=$((i + 1))
        [ "$i" -lt 300 ] || return 1
        sleep 0.1
    done
}
laid() {
    for file in "$shipped"/*; do
        [ -f "$file" ] || continue
        cmp -s "$file" "$work/$(basename "$file")" || return 1
    done
}
alive() { kill -0 "$1" 2>/dev/null; }
listing() { (cd "$work" && ls -ali --time-style=+%s.%N . && cat ./*) | cksum; }

# Options are answered without laying anything.
"$launcher" --version | grep -q '^Вермо ' || fail "--version not answered"
[ ! -e "$work" ] || fail "--version laid the working directory"

# The places older launchers took for the lock, held by someone else, stop no start.
holder_of() {
    : >"$1"
    [ "$(id -u)" -ne 0 ] || chown 65534:65534 "$1"
    (exec 9<"$1" && flock -n 9 && exec sleep 600) &
    games="$games $!"
}
holder_of "$TMPDIR/Vermo.exe.lock"
if [ "$(id -u)" -eq 0 ] && [ ! -e /tmp/Vermo.exe.lock ]; then
    planted_tmp=/tmp/Vermo.exe.lock
    holder_of "$planted_tmp"
fi
start first.err
first=$game
await laid || fail "the first start laid no working directory: $(cat "$top/first.err")"
sleep 1
alive "$first" || fail "the first game is not running: $(cat "$top/first.err")"

# A second start while the game runs: the refusal, and not one file of the directory changes.
printf 'edited' >"$work/Read_me.txt.edit" && mv "$work/Read_me.txt.edit" "$work/Read_me.txt"
before=$(listing)
start second.err
second=$game
await 'grep -q "Вторую копию задачи запускать нельзя !" "$top/second.err"' ||
    fail "no refusal of the second start: $(cat "$top/second.err")"
sleep 0.5
[ "$(listing)" = "$before" ] || fail "a second start changed the working directory"
alive "$first" || fail "the second start ended the first game"
kill "$second" "$first"
wait "$second" "$first" 2>/dev/null || true

# With the game gone, the next start lays the changed file again.
start third.err
await laid || fail "the file was not laid again after the game"
kill "$game"

# A lock place that is refused: its own message, with the place and the reason. (A login
# session's runtime directory comes before the temporary one: then there is nothing to refuse.)
[ ! -d "/run/user/$(id -u)" ] || { echo "launcher: all good"; exit 0; }
mkdir -p "$top/open"
mkdir -m 755 "$top/open/vermo-$(id -u)"
TMPDIR="$top/open" "$launcher" >/dev/null 2>"$top/refused.err" &
games="$games $!"
await 'grep -q "место её блокировки $top/open/vermo-$(id -u) не годится (в каталог могут войти другие пользователи)" "$top/refused.err"' ||
    fail "no message of the refused place: $(cat "$top/refused.err")"
echo "launcher: all good"
