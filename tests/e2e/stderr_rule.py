# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a run of the program may print on stderr.

Every line is judged one of three ways:

- tolerated: one of Qt's own known messages (conftest's QT_MESSAGES) that
  the suite names, where the Qt that runs prints it;
- platform: Qt telling of another part of the desktop it talks to over
  D-Bus (the accessibility registry and screen readers, the desktop
  portal), in a category that only does that, or in a message that only
  does that (PLATFORM_MESSAGES): new releases of those parts
  ask and answer new things, and Qt says so. Such a line fails no test; it
  is kept in the run's report with its cause;
- fault: everything else. The program's own categories, Qt's messages
  without a category (where Qt reports a misuse of its API: geometry,
  connections, painting, layouts), every other Qt category, and a line of a
  platform category that names one of the program's objects or an invalid
  one: those the program may have caused.
"""

import re
from dataclasses import dataclass

# "category: message", or "category type: message" where a suite asks for
# the message's type (QT_MESSAGE_PATTERN).
_CATEGORIZED = re.compile(
    r"(?P<category>[a-z][\w-]*(?:\.[\w-]+)+)(?: (?:debug|info|warning|critical|fatal))?: ")

# The categories in which Qt speaks only of a D-Bus peer, with what the peer is.
PLATFORM_CATEGORIES = {
    "qt.accessibility.atspi":
        "Qt's AT-SPI bridge on what the accessibility registry or a screen reader "
        "asks of it (a newer at-spi2-core or Orca asks for what this Qt predates)",
    "qt.qpa.services":
        "Qt's desktop services on the desktop portal's answer (the portal registers "
        "installed applications only, and each once)",
}

# Lines of a general category that still speak of a D-Bus peer alone: Qt's
# D-Bus on who owns a bus name, found changed between two of its checks (the
# desktop portal left the bus or came back while the program watched one of
# its settings). Other lines of that category may tell of the program's own
# calls and stay faults.
PLATFORM_MESSAGES = {
    re.compile(r"qt\.dbus\.integration(?: warning)?: QDBusConnection: name '[\w.:-]+' "
               r"had owner '[\w.:-]*' but we thought it was '[\w.:-]*'$"):
        "Qt's D-Bus on a peer that left the bus or came back between two of its "
        "checks of who owns its name (the desktop portal restarted)",
}

# What ties a platform category's line to the program: an event it sent or an
# object it made (the bridge's words for its own sending, an invalid or
# missing object, a cell or path it could not build), or one of its own
# windows and widgets by name. Such a line is a fault even in a platform
# category: the bridge says these of what the program's accessible
# interfaces gave it as much as of what a peer asked.
_PROGRAM_SIDE = re.compile(
    r"\b(?:invalid|null(?:ptr)?|no accessible|could not find|no \w+ interface|"
    r"event|from object|creating path|cell|child|index|TForm\d|QWidget|QObject|QAction)\b",
    re.IGNORECASE)


@dataclass(frozen=True)
class Verdict:
    kind: str  # "tolerated", "platform" or "fault"
    cause: str = ""


def judge(line, tolerated):
    """The verdict on one line of stderr; `tolerated` is a compiled pattern
    of the whole lines the suite tolerates."""
    if tolerated.match(line):
        return Verdict("tolerated", "one of Qt's known messages")
    found = _CATEGORIZED.match(line)
    category = found.group("category") if found else None
    if category in PLATFORM_CATEGORIES and not _PROGRAM_SIDE.search(line):
        return Verdict("platform", PLATFORM_CATEGORIES[category])
    for message, cause in PLATFORM_MESSAGES.items():
        if message.match(line):
            return Verdict("platform", cause)
    if category is None:
        return Verdict("fault", "Qt's report of a misuse, or the program's own")
    if category.startswith("tikmar."):
        return Verdict("fault", "the program's own")
    return Verdict("fault", f"Qt's {category}, about the program")


def faults(text, tolerated):
    """The lines of a run's stderr that fail it."""
    return [line for line in text.splitlines() if judge(line, tolerated).kind == "fault"]


def platform_lines(text, tolerated):
    """{line: cause} for the lines of a run's stderr that one platform part
    says of another."""
    report = {}
    for line in text.splitlines():
        verdict = judge(line, tolerated)
        if verdict.kind == "platform":
            report[line] = verdict.cause
    return report
