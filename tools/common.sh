# Shared by ./play and ./check. Sourced with $root set to the top of the checkout.

# install_packages play|check: installs what packages.txt lists and this machine lacks.
install_packages() {
    local last='$' wanted missing=() package
    [ "$1" = check ] || last='/^\[check\]/'
    wanted=$(sed -n "1,${last}p" "$root/packages.txt" | grep -E '^[a-z]')

    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian. The build needs the equivalents of:" $wanted >&2
        return
    fi

    local installed
    installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    for package in $wanted; do
        grep -qxF "$package" <<<"$installed" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: configures once, then builds. Prints to stderr only.
build() {
    local preset=$1
    shift
    [ -f "$root/build/$preset/build.ninja" ] || cmake -S "$root" --preset "$preset" >&2
    cmake --build "$root/build/$preset" ${1:+--target "$@"} >&2
}
