# shellcheck shell=bash
# Shared by the scripts that build and run. Expects $logs to name a folder.
# shellcheck disable=SC2154 # $logs is the caller's

elapsed() {
    local s=$((SECONDS - $1))
    if ((s >= 60)); then
        printf '%dm%02ds' $((s / 60)) $((s % 60))
    else
        printf '%ds' "$s"
    fi
}

install_missing() {
    local missing=() name
    for name in $(printf '%s\n' "$@" | sort -u); do
        dpkg-query -W -f='${Status}\n' "$name" 2>/dev/null | grep -q ' installed$' ||
            missing+=("$name")
    done
    ((${#missing[@]} == 0)) && return 0
    if ((EUID != 0)); then
        echo "missing packages: ${missing[*]} (run as root to install them)" >&2
        exit 1
    fi
    echo "== installing ${missing[*]}"
    local log=$logs/apt.log start=$SECONDS
    if ! {
        apt-get -o DPkg::Lock::Timeout=600 update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
                --no-install-recommends "${missing[@]}"
    } >"$log" 2>&1 </dev/null; then
        cat "$log" >&2
        echo "installing packages failed" >&2
        exit 1
    fi
    echo "   done ($(elapsed "$start"))"
}

