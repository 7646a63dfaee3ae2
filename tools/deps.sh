#!/usr/bin/env bash
# Installs the Debian packages Tarnwick builds and runs with. Idempotent: apt-get
# runs only when something is missing, and `apt-get update` at most once.
set -euo pipefail

TARNWICK_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-declarative-dev libfontconfig-dev qt6-translations-l10n
  libxml2-dev libxml2-utils libxslt1-dev xsltproc libicu-dev libpcre2-dev
  libcurl4-openssl-dev libssh2-1-dev openssh-server libminizip-dev zlib1g-dev libxerces-c-dev libsecret-1-dev libfreexl-dev
  xvfb xauth imagemagick fonts-dejavu-core fonts-symbola poppler-utils
  xdotool xclip x11-xkb-utils x11-xserver-utils x11-utils openbox tesseract-ocr tesseract-ocr-eng xterm vim kate
  openjdk-17-jdk-headless libsaxonhe-java libxerces2-java jing trang
  docbook-xml docbook-xsl docbook5-xml w3c-sgml-lib xhtml-relaxng
  python3 openssl xdg-utils unzip zip dbus-daemon libglib2.0-bin desktop-file-utils libgtk-3-bin
  apache2 pure-ftpd curl libwrap0
  qemu-system-x86 busybox-static cpio locales
)

missing=()
for p in "${TARNWICK_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=""
if ((${#missing[@]})); then
  echo "tools: installing ${missing[*]}"
  $SUDO apt-get update -qq
  updated=1
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A program started in a German locale must still write numbers with a point;
# the test that starts it so needs that locale built.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "tools: building the locale de_DE.UTF-8"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

# The FTPS tests run vsftpd beside pure-ftpd, whose packages conflict: its
# binary is unpacked from the package instead (Tests/Data/Remote/servers.sh).
vsftpd_dir=/usr/local/lib/tarnwick-tests/vsftpd
if [[ ! -x $vsftpd_dir/usr/sbin/vsftpd ]]; then
  echo "tools: unpacking vsftpd into $vsftpd_dir"
  download=$(mktemp -d)
  chmod 755 "$download"
  if ! (cd "$download" && apt-get download -qq vsftpd 2>/dev/null); then
    [[ -n $updated ]] || $SUDO apt-get update -qq
    (cd "$download" && apt-get download -qq vsftpd)
  fi
  $SUDO mkdir -p "$vsftpd_dir"
  $SUDO dpkg-deb -x "$download"/vsftpd_*.deb "$vsftpd_dir"
  rm -rf "$download"
fi

# The tests that depend on what the kernel grants also run under Debian 12's
# own kernel in a small virtual machine (Tests/Kernel/run.sh): the machine
# that builds may run a newer one. Its image is unpacked from the package.
kernel_dir=/usr/local/lib/tarnwick-tests/kernel
if ! compgen -G "$kernel_dir/boot/vmlinuz-*" >/dev/null; then
  echo "tools: unpacking Debian's kernel into $kernel_dir"
  download=$(mktemp -d)
  chmod 755 "$download"
  kernel_package() { apt-cache depends linux-image-cloud-amd64 2>/dev/null | awk '/Depends: linux-image-/{print $2; exit}'; }
  package=$(kernel_package)
  if [[ -z $package ]] || ! (cd "$download" && apt-get download -qq "$package" 2>/dev/null); then
    [[ -n $updated ]] || $SUDO apt-get update -qq
    package=$(kernel_package)
    (cd "$download" && apt-get download -qq "$package")
  fi
  $SUDO mkdir -p "$kernel_dir"
  (cd "$download" && dpkg-deb --fsys-tarfile "$package"_*.deb | $SUDO tar -x -C "$kernel_dir" ./boot)
  rm -rf "$download"
fi
