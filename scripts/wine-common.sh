# What the Wine scripts share. Source it with $preset set to win32 or win64.

scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_root=${PLINTAVO_WINE_ROOT:-$(dirname "$scripts")/build/wine}
template=$wine_root/template-$preset
emulator=$wine_root/emulator
wineserver=/usr/lib/wine/wineserver64

export WINEDEBUG=${WINEDEBUG:--all} LC_ALL=C.UTF-8
# Without a debugger a crash ends the program at once. The others would ask to download, or write to the user's menus.
export WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe,winemenubuilder.exe='
unset WINELOADER WINEARCH

needs_emulator() {
    [[ $preset == win32 ]] && ! /usr/lib/wine/wine --version &>/dev/null
}

loaders=/usr/lib/wine
if needs_emulator; then loaders=$emulator/lib/wine; fi

# Debian's wine64 has no preloader. Now and then the kernel's random heap lands on a page that Windows programs need,
# and Wine exits without a word.
wine64=("$loaders/wine64")
if setarch -R true &>/dev/null; then wine64=(setarch -R "${wine64[@]}"); fi

# Starts a display of our own, with its log in the given folder. stop_wine ends it.
start_display() {
    mkfifo "$1/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1/display" &>"$1/display.log" &
    display_pid=$!
    local number
    read -r number <"$1/display" || { cat "$1/display.log" >&2; return 1; }
    rm "$1/display"
    export DISPLAY=:$number
}

stop_wine() {
    # Not -k9: a server that is killed outright leaves its services and its desktop running.
    "$wineserver" -k 2>/dev/null || :
    "$wineserver" -w 2>/dev/null || :
    if [[ ${display_pid-} ]]; then
        kill "$display_pid" 2>/dev/null || :
        wait "$display_pid" || :
    fi
}
