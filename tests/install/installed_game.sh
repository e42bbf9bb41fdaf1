#!/usr/bin/env bash
# The game as `cmake --install` lays it out in a temporary prefix, or as its Debian packages hold it.
#   installed_game.sh files BUILD_DIR SOURCE_DIR   the installed files: layout, validators, icons, manual
#   installed_game.sh start BUILD_DIR SOURCE_DIR   the menu entry's command started from an unrelated
#                                                  folder: intro, Space to the game, Escape to quit
#   installed_game.sh package BUILD_DIR SOURCE_DIR DEB_DIR
#                                                  the packages in DEB_DIR unpacked into a throw-away root:
#                                                  what they hold and depend on, the files, then the start
set -uo pipefail
mode=$1 build=$2 source=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# What lies on disk below $prefix names itself as $installed in the menu entry: the same path for a
# cmake install, /usr for packages unpacked into $root (a space in either catches unquoted paths).
if [ "$mode" = package ]; then
    debs=$(realpath "$4")
    root="$scratch/a root"
    installed=/usr
    bindir=games datadir=share/games/corvantis programdir=lib/games/corvantis
    licences=(share/doc/corvantis/copyright share/doc/corvantis-data/copyright)
    game_deb=$(ls "$debs"/corvantis_*.deb) data_deb=$(ls "$debs"/corvantis-data_*.deb) || exit 1
    for deb in "$game_deb" "$data_deb"; do dpkg -x "$deb" "$root" || exit 1; done
else
    # The install paths come from the build's cache: CORVANTIS_INSTALL_BINDIR, _DATADIR, _PROGRAMDIR.
    bindir=$CORVANTIS_INSTALL_BINDIR datadir=$CORVANTIS_INSTALL_DATADIR programdir=$CORVANTIS_INSTALL_PROGRAMDIR
    licences=(share/doc/corvantis/LICENSE)
    root=""
    installed="$scratch/a prefix"
    cmake --install "$build" --prefix "$installed" >"$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }
fi
prefix="$root$installed"
entry="$prefix/share/applications/org.corvantis.corvantis.desktop"
metainfo="$prefix/share/metainfo/org.corvantis.corvantis.metainfo.xml"

# The program a menu entry runs (a plain path in double quotes here).
entryCommand() { sed -n "/^\[$2\]/,/^\[/s/^Exec=\"\(.*\)\"$/\1/p" "$1" | head -1; }

check_files() {
    for file in "$entry" "$metainfo" "$prefix/share/man/man6/corvantis.6.gz" "$prefix/share/man/man6/corvantis-fullscreen.6.gz" \
        "$prefix/$datadir/data/levels/lvl1.lvl" "$prefix/$datadir/data/locale/en/LC_MESSAGES/corvantis.mo" \
        "$prefix/$datadir/data/locale/en/textures/other/help.tga" "${licences[@]/#/$prefix/}"; do
        [ -f "$file" ] || fail "missing $file"
    done
    for program in corvantis corvantis-fullscreen; do
        [ -x "$prefix/$bindir/$program" ] || fail "no launcher $bindir/$program"
        [ -x "$prefix/$programdir/$program" ] || fail "no program $programdir/$program"
    done

    desktop-file-validate "$entry" || fail "desktop-file-validate"
    appstreamcli validate --pedantic --no-net --explain "$metainfo" || fail "appstreamcli validate"
    [ "$(entryCommand "$entry" 'Desktop Entry')" = "$installed/$bindir/corvantis" ] || fail "menu entry runs $(entryCommand "$entry" 'Desktop Entry')"
    [ "$(entryCommand "$entry" 'Desktop Action Fullscreen')" = "$installed/$bindir/corvantis-fullscreen" ] ||
        fail "full-screen action runs $(entryCommand "$entry" 'Desktop Action Fullscreen')"

    # Each icon is as large as the folder it lies in says, square, and not blank; and every size the
    # generator draws is there.
    local sizes=""
    for icon in "$prefix"/share/icons/hicolor/*/apps/org.corvantis.corvantis.png; do
        local claimed size opaque
        claimed=$(basename "$(dirname "$(dirname "$icon")")")
        sizes="$sizes ${claimed%x*}"
        size=$(identify -format '%wx%h' "$icon")
        [ "$size" = "$claimed" ] || fail "$claimed icon is $size"
        # Share of opaque pixels: the disc covers about 70 % of its square, the corners stay clear.
        opaque=$(convert "$icon" -alpha extract -threshold 50% -format '%[fx:round(100*mean)]' info:)
        [ "$opaque" -ge 60 ] && [ "$opaque" -le 80 ] || fail "$claimed icon is $opaque % opaque"
    done
    local drawn
    drawn=$("$build/tools/corvantis-datagen" --list icons | sed -n 's/^icon-\([0-9]*\)\.png$/\1/p' | sort -n | tr '\n' ' ')
    [ -n "$drawn" ] || fail "the data generator lists no icons"
    [ "$(echo $sizes | tr ' ' '\n' | sort -n | tr '\n' ' ')" = "$drawn" ] || fail "icon sizes installed:$sizes; drawn: $drawn"

    # The manual page renders without warnings and lists every control the README lists.
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/corvantis.6.gz" 2>&1 >"$scratch/man.txt")
    [ -z "$warnings" ] || fail "manual page warnings: $warnings"
    grep -q 'data/' "$scratch/man.txt" || fail "manual page names no data folder"
    sed -n '/^## Controls/,/^## /p' "$source/README.md" | sed -n 's/^| \([^|]*[^ |]\) *|.*/\1/p' | tail -n +2 |
        while read -r control; do
            grep -qF -- "$control" "$scratch/man.txt" || echo "$control"
        done >"$scratch/missing-controls"
    [ -s "$scratch/missing-controls" ] && fail "manual page lacks controls: $(tr '\n' ';' <"$scratch/missing-controls")"

    # Each environment variable has one entry.
    local repeated
    repeated=$(sed -n '/^ENVIRONMENT/,/^[A-Z]/p' "$scratch/man.txt" | grep -oE '^       [A-Z_]+(, [A-Z_]+)*$' |
        tr -d ' ' | tr ',' '\n' | sort | uniq -d | tr '\n' ' ')
    [ -z "$repeated" ] || fail "manual page lists twice: $repeated"
}

# DESTDIR stages the files without ending up inside them: the entry names the final path.
check_destdir() {
    DESTDIR="$scratch/stage" cmake --install "$build" --prefix /opt/corvantis >/dev/null || fail "install with DESTDIR"
    local staged="$scratch/stage/opt/corvantis/share/applications/org.corvantis.corvantis.desktop"
    [ "$(entryCommand "$staged" 'Desktop Entry')" = "/opt/corvantis/$bindir/corvantis" ] ||
        fail "staged entry runs $(entryCommand "$staged" 'Desktop Entry')"
}

# The two packages install side by side: no file in both, which dpkg refuses, and their dependencies
# resolve on this system as apt resolves them.
check_package() {
    local both
    both=$(comm -12 <(dpkg-deb -c "$game_deb" | awk '$1 !~ /^d/ {print $6}' | sort) \
        <(dpkg-deb -c "$data_deb" | awk '$1 !~ /^d/ {print $6}' | sort))
    [ -z "$both" ] || fail "files in both packages: $both"
    apt-get install --simulate --quiet=2 "$game_deb" "$data_deb" >"$scratch/apt.log" 2>&1 ||
        { cat "$scratch/apt.log"; fail "the packages do not install together"; }
}

check_start() {
    local folder="$scratch/elsewhere" command log="$scratch/game.log"
    mkdir "$folder"
    # OpenAL's wave writer stands in for a sound card; its file goes beside the log, not into the tree.
    printf 'drivers = wave\n[wave]\nfile = %s\n' "$scratch/sound.wav" >"$scratch/openal.conf"
    export ALSOFT_CONF="$scratch/openal.conf"
    touch "$scratch/stamp"
    sleep 1
    command=$root$(entryCommand "$entry" 'Desktop Entry')
    (cd "$folder" && exec "$command" >"$log" 2>&1) &
    local pid=$!
    local window
    window=$(timeout 30 xdotool search --sync --name '^Corvantis$' | head -1)
    [ -n "$window" ] && xdotool mousemove 100 100 windowfocus "$window" 2>/dev/null
    # Keys are held for a while and pressed again until they are seen: a press and release that fall
    # into one event poll while the program starts up are never seen as held.
    for _ in $(seq 60); do
        grep -q 'added\.' "$log" && break
        xdotool keydown space; sleep 0.3; xdotool keyup space; sleep 0.5
    done
    grep -q '\[model_db\] .* added\.' "$log" || fail "Space did not reach the game"
    for _ in $(seq 60); do
        kill -0 "$pid" 2>/dev/null || break
        xdotool keydown Escape; sleep 0.3; xdotool keyup Escape; sleep 0.2
    done
    timeout 30 tail --pid="$pid" -f /dev/null || kill "$pid"
    wait "$pid"
    local status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
    if grep -Ei 'error|fail|can.t|couldn|unable|missing|not found|warn|fatal' "$log"; then fail "loader failure lines (above)"; fi
    [ -z "$(ls -A "$folder")" ] || fail "files written to the working folder: $(ls -A "$folder")"
    local written
    written=$(find "$prefix" -newer "$scratch/stamp")
    [ -z "$written" ] || fail "files written to the installed tree: $written"
    [ -n "${SHOW_LOG:-}" ] && cat "$log"
}

case "$mode" in
    files) check_files; check_destdir ;;
    package) check_package; check_files; check_start ;;
    start) check_start ;;
    *) echo "unknown mode $mode"; exit 2 ;;
esac
[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "installed game: $mode passed"
