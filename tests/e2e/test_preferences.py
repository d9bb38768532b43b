# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game as the desktop's preferences ask, set as its player sets them.
Text size: Xft.dpi on X11 with Qt's own scaling off, GNOME's text scaling
(Large Text) through its settings, changed while the game runs; every
window grows as a whole from its stored layout, and nothing is cut. Colour
scheme: GNOME's dark style and high contrast, the board and the dialogs in
the scheme of their frame, followed while the game runs."""

import os

import pytest
import stored_layout

from colour_schemes import BREEZE_DARK, PLASMA_SESSION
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
    if desktop.kind != "x11":
        # Under GNOME's and KWin's Xwayland the compositor's settings daemon
        # gives X11 programs their dots per inch (XSETTINGS), from the
        # desktop's own text scaling.
        pytest.skip("X resources are the player's own on a plain X11 desktop")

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


@pytest.fixture
def plasma_settings(desktop):
    """Plasma's settings file, as its settings panel writes it, read by Qt's
    KDE platform theme in a program told it runs in a Plasma session."""
    if not desktop.kind.startswith("kwin"):
        pytest.skip("Plasma's settings")
    path = os.path.join(desktop.env["XDG_CONFIG_HOME"], "kdeglobals")

    def write(text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text)

    yield write
    if os.path.exists(path):
        os.remove(path)


def test_plasmas_font_size_scales_every_window(launch, plasma_settings):
    # Plasma's default is 10 points; 14 asks for text 1.4 times as large.
    plasma_settings("[General]\nfont=Noto Sans,14,-1,5,50,0,0,0,0,0\n")
    tikmar = launch(env=PLASMA_SESSION)
    shown, expected = sizes_at(tikmar, 1.4)
    assert shown == expected
    assert_help_is_whole(tikmar)


def test_plasmas_dark_colour_scheme_is_kept_on_every_window(launch, plasma_settings):
    # Already dark: the game keeps Plasma's own colours, not its dark palette.
    plasma_settings(BREEZE_DARK)
    tikmar = launch(env=PLASMA_SESSION)
    # Read once KWin has faded the window in, as the player sees it.
    wait_until(lambda: background(tikmar) == (32, 35, 38), 5, 0.1,
               "the board in Breeze Dark's window colour")
    tikmar.choose("Help > Abot", by="screen reader")
    tikmar.wait_frame("About")
    tikmar.wait_placed("About")
    wait_until(lambda: background(tikmar, "About") == (32, 35, 38), 5, 0.1,
               "the about window in Breeze Dark's window colour")


@pytest.fixture
def gnome_settings(desktop):
    """GNOME's settings, as its settings panel sets them; reset afterwards."""
    if not desktop.has("gnome_session"):
        pytest.skip("GNOME's settings")
    changed = []

    def set_setting(schema, key, value):
        desktop.run("gsettings", "set", schema, key, value)
        changed.append((schema, key))

    yield set_setting
    for schema, key in changed:
        desktop.run("gsettings", "reset", schema, key, check=False)


def background(tikmar, caption="Tikmar"):
    """The colour just inside the top-left corner of a window's client area
    (the main window's below its menu bar): the window's own background."""
    window = tikmar.window(caption)
    node = tikmar.main().client if caption == "Tikmar" else tikmar.frame(caption)
    inside = tikmar.on_screen(node, caption)
    content = window.content()
    x, y = inside.x - content.x + 4, inside.y - content.y + 4
    return tuple(window.grab(x + 1, y + 1)[y][x])


def lightness(rgb):
    return (max(rgb) + min(rgb)) / 2


def test_gnomes_dark_style_and_high_contrast_are_followed(tikmar, gnome_settings):
    light = background(tikmar)
    assert lightness(light) > 128, f"the light style's background is {light}"

    gnome_settings("org.gnome.desktop.interface", "color-scheme", "prefer-dark")
    wait_until(lambda: lightness(background(tikmar)) < 64, 5, 0.1,
               "the board to go dark with GNOME's dark style")
    tikmar.choose("Help > Abot", by="screen reader")
    tikmar.wait_frame("About")
    tikmar.wait_placed("About")
    about = background(tikmar, "About")
    assert lightness(about) < 64, f"the about window's background is {about}"
    tikmar.close("About")

    gnome_settings("org.gnome.desktop.a11y.interface", "high-contrast", "true")
    wait_until(lambda: background(tikmar) == (0, 0, 0), 5, 0.1,
               "the board to go black with high contrast in the dark style")
    gnome_settings("org.gnome.desktop.interface", "color-scheme", "default")
    wait_until(lambda: background(tikmar) == (255, 255, 255), 5, 0.1,
               "the board to go white with high contrast in the light style")
    gnome_settings("org.gnome.desktop.a11y.interface", "high-contrast", "false")
    wait_until(lambda: background(tikmar) == light, 5, 0.1,
               "the board to take the desktop's palette again")
