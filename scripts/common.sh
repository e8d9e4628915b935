# Shared by the scripts beside it. Sourcing it moves to the root of the project.
# shellcheck shell=bash disable=SC2034

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

BUILD_PACKAGES=(
    g++ cmake ninja-build pkgconf
    qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation
    libpoco-dev libcurl4-openssl-dev libzip-dev libsecret-1-dev zlib1g-dev
    libgtest-dev libgmock-dev
)
TEST_PACKAGES=(
    python3 python3-pyftpdlib openssl ca-certificates zip
    gnome-keyring libsecret-tools dbus-daemon dbus-bin dbus-x11
    xvfb xdotool x11-utils openbox
)

# Installs those of the given Debian packages that are missing.
install_packages() {
    local missing=() package
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
