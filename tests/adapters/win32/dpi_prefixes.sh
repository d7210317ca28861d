#!/usr/bin/env bash
# Makes a Wine prefix for each screen resolution the scaled windows' tests run
# at, FOLDER/<dpi>, from the prefix the other tests use ($WINEPREFIX, else
# Wine's usual one): linked, not copied, file by file, save the registry,
# which is copied and given the resolution. A prefix takes some 13 s to
# make; this takes well under one.
#
#   dpi_prefixes.sh FOLDER DPI...
set -euo pipefail

(($# >= 2)) || {
    echo "usage: dpi_prefixes.sh FOLDER DPI..." >&2
    exit 2
}
folder=$1
shift
source=${WINEPREFIX:-$HOME/.wine}

# Sets "LogPixels" in one section of a registry file as Wine writes them:
# the section's header, its #time line, then its values. The names come
# through the environment: awk would read backslashes in -v values as
# escapes.
set_log_pixels() {
    SECTION="[$2]" VALUE="\"LogPixels\"=dword:$3" awk '
        BEGIN { section = ENVIRON["SECTION"]; value = ENVIRON["VALUE"] }
        index($0, section " ") == 1 || $0 == section { inside = 1; found = 1; print; next }
        inside && /^#time=/ { print; next }
        inside && !done { print value; done = 1 }
        inside && /^"LogPixels"=/ { next }
        /^\[/ { inside = 0; done = 0 }
        { print }
        END {
            if (inside && !done) { print value }
            if (!found) { print ""; print section; print value }
        }
    ' "$1" >"$1.new"
    mv "$1.new" "$1"
}

if [[ ! -f $source/system.reg ]]; then
    echo "dpi_prefixes.sh: no Wine prefix at $source to start from" >&2
    exit 1
fi
mkdir -p "$folder"
for dpi in "$@"; do
    prefix=$folder/$dpi
    if [[ -d $prefix ]]; then
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
        rm -rf "$prefix"
    fi
    cp -al "$source" "$prefix"
    rm -f "$prefix"/*.reg
    cp "$source"/*.reg "$prefix"/
    value=$(printf '%08x' "$dpi")
    set_log_pixels "$prefix/user.reg" 'Control Panel\\Desktop' "$value"
    set_log_pixels "$prefix/user.reg" 'Software\\Wine\\Fonts' "$value"
    set_log_pixels "$prefix/system.reg" \
        'System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts' "$value"
done
