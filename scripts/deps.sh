#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6sql6-ibase
  firebird3.0-server-core firebird3.0-utils firebird-dev
  libxml2-dev libxml2-utils zlib1g-dev libssl-dev libcurl4-openssl-dev libicu-dev
  libquazip1-qt6-dev
  openjdk-17-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-aiosmtpd python3-spyne python3-lxml poppler-utils
  fonts-dejavu-core libfontconfig-dev clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Pacotes ausentes: ${missing[*]} (execute como root para instalar)" >&2
    exit 1
  fi
  echo "Instalando: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
