#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build under a private prefix, as a user does with
# `cmake --install build --prefix ~/.local`, and checks that the desktop
# entry starts the program where that prefix put it, not /usr/games.
#
#   check-install.sh <cmake> <build directory> <prefix> <app id>
set -eu

cmake=$1
build=$2
prefix=$3
app_id=$4

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || {
    cat "$prefix.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
}

desktop=$prefix/share/applications/$app_id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
if [ "$exec_line" != "$prefix/games/tikmar_prj" ] || [ ! -x "$exec_line" ]; then
    echo "FAIL: the desktop entry starts '$exec_line', expected the installed $prefix/games/tikmar_prj" >&2
    exit 1
fi
desktop-file-validate "$desktop"
echo "install checks passed"
