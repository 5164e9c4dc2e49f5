#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds and tests with. Quick when all is there.
set -euo pipefail
source "$(dirname "$0")/install-missing.sh"
packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  libxml2-dev
  libxlsxwriter-dev
  libgtest-dev
  libsqlite3-dev libpq-dev
  postgresql postgresql-common postgresql-client
  xvfb xauth
  python3 python3-openpyxl
  bash-completion
  poppler-utils
  gettext
)
install_missing setup "${packages[@]}"
