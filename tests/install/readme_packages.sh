#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming them, when README.md leaves out a Debian package that scripts/install-deps.sh
# installs for one of its uses: the README's lists of what each script installs are complete.
# Usage: readme_packages.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
# Every word quoted in backticks in the README's text (a quote may run over a line break).
quoted=$(grep -v '^```' "$source_dir/README.md" | tr '\n' ' ' | grep -o '`[^`]*`' | tr -d '`' |
  tr -s ' ' '\n' | LC_ALL=C sort -u)
status=0
for use in run test bench package; do
  unnamed=$(bash "$source_dir/scripts/install-deps.sh" --list "$use" | LC_ALL=C sort -u |
    LC_ALL=C comm -23 - <(echo "$quoted"))
  [ -z "$unnamed" ] || { echo "README.md does not name what install-deps.sh $use installs:" $unnamed; status=1; }
done
exit $status
