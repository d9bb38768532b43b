# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The rule for a run's stderr (tests/e2e/stderr_rule.py): what Qt says of
another platform part is reported and fails nothing, while a misuse of Qt
and anything of the program's own still fail, whichever category they
come in."""

import os
import re
import sys

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))

from stderr_rule import faults, judge, platform_lines  # noqa: E402

NOTHING_TOLERATED = re.compile("(?!)")
KNOWN = re.compile(r'(?:qt\.accessibility\.atspi: Subscription string not handled: "Window:Destroy:")$')


@pytest.mark.parametrize("line, kind", [
    # What newer platform parts made Qt say of them.
    ('qt.accessibility.atspi: AtSpiAdaptor::applicationInterface does not implement '
     '"GetApplicationBusAddress"', "platform"),
    ("qt.qpa.services: Failed to register with host portal "
     'QDBusError("org.freedesktop.portal.Error.Failed", "Could not register app ID: '
     'App info not found for \'cz.korven.Tikmar\'")', "platform"),
    ('qt.accessibility.atspi warning: AtSpiAdaptor::applicationInterface does not implement '
     '"GetApplicationBusAddress"', "platform"),
    ("qt.dbus.integration: QDBusConnection: name 'org.freedesktop.portal.Desktop' had owner '' "
     "but we thought it was ':1.11'", "platform"),
    # Known and named by the suite.
    ('qt.accessibility.atspi: Subscription string not handled: "Window:Destroy:"', "tolerated"),
    # Planted misuses: each must still fail.
    ("QWidget::setMinimumSize: (Button1/QPushButton) Negative sizes (-1,-1) are not possible",
     "fault"),
    ("QObject::connect: No such signal QSlider::valueChange(int)", "fault"),
    ("QPainter::begin: Paint device returned engine == 0, type: 2", "fault"),
    ("This plugin supports grabbing the mouse only for popup windows", "fault"),
    ("qt.qpa.wayland: Creating a popup with a parent, QWidgetWindow(0x5581, name=\"TForm1Window\") "
     "which does not match the current topmost grabbing popup", "fault"),
    ("qt.qpa.wayland: Failed to create grabbing popup. Ensure popup QMenu has a transientParent "
     "set and that parent window has received input.", "fault"),
    ("tikmar.platform: the frame guard cannot find Qt's frame lock", "fault"),
    ("tikmar.platform warning: the frame guard cannot find Qt's frame lock", "fault"),
    # A platform category's line about the program's objects or an invalid one.
    ("qt.accessibility.atspi: Could not find accessible on path: /org/a11y/atspi/accessible/7",
     "fault"),
    ("qt.accessibility.atspi: Invalid accessible interface for QWidget(0x0)", "fault"),
    ("qt.accessibility.atspi: Announcement event with invalid accessible", "fault"),
    ("qt.accessibility.atspi: Sending TextCaretMoved from object that does not implement "
     "text interface:  QAccessibleWidget", "fault"),
    ("qt.accessibility.atspi: pathForObject: Creating path with QAction as object.", "fault"),
    ("qt.qpa.services: portal asked about TForm2", "fault"),
    # The same general category on the program's own call.
    ("qt.dbus.integration: Could not connect \"org.freedesktop.portal.Settings\" to "
     "SettingChanged", "fault"),
])
def test_each_line_is_judged_by_who_it_is_about(line, kind):
    assert judge(line, KNOWN).kind == kind


def test_a_run_fails_on_its_faults_and_reports_the_rest():
    stderr = "\n".join([
        'qt.accessibility.atspi: AtSpiAdaptor::applicationInterface does not implement "X"',
        "QWidget::setGeometry: Unable to set geometry 10x10 on TForm3",
        'qt.accessibility.atspi: Subscription string not handled: "Window:Destroy:"',
    ])
    assert faults(stderr, KNOWN) == ["QWidget::setGeometry: Unable to set geometry 10x10 on TForm3"]
    report = platform_lines(stderr, KNOWN)
    assert list(report) == [
        'qt.accessibility.atspi: AtSpiAdaptor::applicationInterface does not implement "X"']
    assert "registry" in next(iter(report.values()))


def test_nothing_is_tolerated_unless_named():
    line = 'qt.accessibility.atspi: Subscription string not handled: "Window:Destroy:"'
    assert judge(line, NOTHING_TOLERATED).kind == "platform"
    assert judge("QSpiApplication::keyEventError", NOTHING_TOLERATED).kind == "fault"
