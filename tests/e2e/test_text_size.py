# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game at the text size the desktop asks for, set as its player sets
it: Xft.dpi on X11 with Qt's own scaling off, GNOME's text scaling (Large
Text) through its settings, changed while the game runs. Every window grows
as a whole from its stored layout, and nothing is cut."""

import pytest
import stored_layout

from desktops import wait_until


def scaled(stored, factor):
    # Python rounds halves to even; the program rounds them away from zero.
    return int(stored * factor + 0.5)


def scaled_rect(rect, factor):
    left, top, width, height = rect
    x, y = scaled(left, factor), scaled(top, factor)
    return x, y, scaled(left + width, factor) - x, scaled(top + height, factor) - y


def sizes_at(tikmar, factor):
    """Each number button's size as the program shows it, and as the stored
    layout drawn at the factor gives it."""
    stored = stored_layout.controls("Form1")
    shown = {f"Button{number}": tikmar.main().number_button(number).extents()
             for number in (1, 10, 40)}
    expected = {name: scaled_rect(stored[name].rect, factor)[2:] for name in shown}
    return {name: (rect.width, rect.height) for name, rect in shown.items()}, expected


def assert_help_is_whole(tikmar):
    """The help's seven lines and its button lie inside its window."""
    tikmar.choose("Help > Help", by="screen reader")
    frame = tikmar.wait_frame("Nápověda")
    tikmar.wait_placed("Nápověda")
    window = frame.extents()
    for node in frame.descendants():
        if node.showing and node.name:
            rect = node.extents()
            assert rect.width > 0 and rect.height > 0, node.name
            assert window.contains(rect), f"{node.name!r} at {rect} in {window}"
    tikmar.close("Nápověda")


@pytest.fixture
def x_resources(desktop):
    """Xft.dpi on the display, as xrdb sets it from ~/.Xresources."""
    if desktop.has("wayland"):
        pytest.skip("X resources are for X11 programs")

    def set_dpi(dpi):
        desktop.run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                    "RESOURCE_MANAGER", f"Xft.dpi:\t{dpi}\n")

    yield set_dpi
    desktop.run("xprop", "-root", "-remove", "RESOURCE_MANAGER", check=False)


def test_xft_dpi_with_qts_scaling_off_scales_every_window(launch, x_resources):
    x_resources(144)
    tikmar = launch(env={"QT_ENABLE_HIGHDPI_SCALING": "0"})
    shown, expected = sizes_at(tikmar, 1.5)
    assert shown == expected
    assert_help_is_whole(tikmar)


@pytest.fixture
def gnome_text_scaling(desktop):
    """GNOME's text scaling, as its settings panel sets it."""
    if not desktop.has("gnome_session") or not desktop.has("wayland"):
        pytest.skip("GNOME's text scaling reaches Wayland programs through the portal")

    def set_scaling(factor):
        desktop.run("gsettings", "set", "org.gnome.desktop.interface", "text-scaling-factor",
                    str(factor))

    yield set_scaling
    set_scaling(1.0)


def test_gnomes_text_scaling_scales_every_window_and_is_followed(launch, gnome_text_scaling):
    gnome_text_scaling(1.25)
    tikmar = launch()
    wait_until(lambda: sizes_at(tikmar, 1.25)[0] == sizes_at(tikmar, 1.25)[1], 5, 0.1,
               "the game to take GNOME's text scaling from the portal")
    assert_help_is_whole(tikmar)
    # The player changes it while the game runs.
    gnome_text_scaling(1.5)
    wait_until(lambda: sizes_at(tikmar, 1.5)[0] == sizes_at(tikmar, 1.5)[1], 5, 0.1,
               "the game to follow GNOME's text scaling")
    gnome_text_scaling(1.0)
    wait_until(lambda: sizes_at(tikmar, 1.0)[0] == sizes_at(tikmar, 1.0)[1], 5, 0.1,
               "the game to go back to its stored layout")
