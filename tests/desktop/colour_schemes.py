# SPDX-FileCopyrightText: 2027 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Colour schemes as the desktops' settings panels set them, for the tests
and the documentation's pictures."""

# What a Plasma session tells its programs: Qt then reads Plasma's settings
# (kdeglobals) through its KDE theme.
PLASMA_SESSION = {"KDE_SESSION_VERSION": "6", "KDE_FULL_SESSION": "true"}

# Breeze Dark's main colours, as Plasma's settings panel writes them to
# kdeglobals.
BREEZE_DARK = """[General]
ColorScheme=BreezeDark

[Colors:Window]
BackgroundNormal=32,35,38
ForegroundNormal=252,252,252
ForegroundInactive=161,169,177

[Colors:View]
BackgroundNormal=20,22,24
BackgroundAlternate=29,31,34
ForegroundNormal=252,252,252

[Colors:Button]
BackgroundNormal=41,44,48
ForegroundNormal=252,252,252

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:Header]
BackgroundNormal=41,44,48
ForegroundNormal=252,252,252

[WM]
activeBackground=49,54,59
activeForeground=252,252,252
inactiveBackground=42,46,50
inactiveForeground=161,169,177
"""
