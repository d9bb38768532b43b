# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""How the windows present themselves to the desktop: titles, the desktop
file's name, the coin icon, one taskbar entry, fixed dialog frames."""

import os

import pytest
import stored_layout

from desktops import wait_until

APP_ID = "cz.korven.tikmar"
SECONDARY_FORMS = {"About": "Form3", "Nápověda": "Form6", "Bankrot": "Form5"}

# Motif hints (what a window asks its frame to offer).
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x08, 0x10, 0x20
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40


def read_xpm(path):
    """The icon source as rows of ARGB values (None where transparent)."""
    with open(path, encoding="utf-8") as handle:
        strings = [line.split('"')[1] for line in handle if line.lstrip().startswith('"')]
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for entry in strings[1:1 + colours]:
        key, value = entry[:per_pixel], entry[per_pixel:].split()[-1]
        palette[key] = None if value.lower() == "none" else 0xFF000000 | int(value.lstrip("#"), 16)
    rows = strings[1 + colours:1 + colours + height]
    return width, height, [[palette[row[i:i + per_pixel]] for i in range(0, width * per_pixel,
                                                                      per_pixel)]
                           for row in rows]


def icon_images(cardinals):
    """The images of a _NET_WM_ICON value: {(width, height): pixels}."""
    images = {}
    index = 0
    while index + 2 <= len(cardinals):
        width, height = cardinals[index], cardinals[index + 1]
        images[(width, height)] = cardinals[index + 2:index + 2 + width * height]
        index += 2 + width * height
    return images


def stored_size(caption):
    form = stored_layout.window(SECONDARY_FORMS[caption])
    return form.width, form.height


def open_secondary_windows(tikmar):
    """About from the menu by mouse, help from the menu as a screen reader
    chooses it, the bankrupt window by playing an empty ticket until the
    bank is empty; with the main window, by caption."""
    tikmar.choose("Help > Abot")
    tikmar.wait_frame("About")
    tikmar.choose("Help > Help", by="screen reader")
    tikmar.wait_frame("Nápověda")
    tikmar.draw_until_bankrupt()
    return {caption: tikmar.window(caption) for caption in list(SECONDARY_FORMS) + ["Tikmar"]}


@pytest.fixture
def windows(tikmar):
    """The main window and every secondary window that fits beside it."""
    return open_secondary_windows(tikmar)


@pytest.fixture
def secondary_windows(windows):
    return {caption: window for caption, window in windows.items() if caption != "Tikmar"}


def test_the_game_is_one_application_on_the_accessibility_bus(tikmar):
    """A screen reader lists the game once. Qt's GTK theme (installed with
    Debian's Qt by default) would bring GTK into the process on GNOME, and
    GTK an empty application of its own beside the game's."""
    tikmar.wait_frame("Tikmar")
    applications = tikmar.applications()
    assert len(applications) == 1, \
        f"the game's applications on the bus: {[app.name for app in applications]}"


def test_window_titles_are_the_captions_alone(windows):
    assert {caption: window.title() for caption, window in windows.items()} == \
        {caption: caption for caption in windows}, "the titles the desktop shows"


@pytest.mark.needs("app_id", reason="how a Wayland compositor finds a window's desktop file")
def test_every_window_carries_the_desktop_files_name(windows):
    # The compositor takes the icon of the installed desktop file by it.
    assert {caption: window.app_id for caption, window in windows.items()} == \
        {caption: APP_ID for caption in windows}


@pytest.mark.needs("ewmh", reason="elsewhere the desktop shows the desktop file's icon")
def test_main_window_carries_the_coin_icon(tikmar, assets):
    width, height, expected = read_xpm(os.path.join(assets, "MAINICON.xpm"))
    images = icon_images(tikmar.window("Tikmar").cardinals("_NET_WM_ICON") or [])
    assert (width, height) in images, f"icon sizes offered: {sorted(images)}"
    pixels = images[(width, height)]
    wrong = [(x, y) for y, row in enumerate(expected) for x, argb in enumerate(row)
             if (pixels[y * width + x] >> 24 != 0 if argb is None
                 else pixels[y * width + x] != argb)]
    assert wrong == [], "pixels unlike the icon's source (transparent where it is)"


@pytest.mark.needs("ewmh", reason="the hints taskbars read")
def test_secondary_windows_have_no_taskbar_entry_of_their_own(tikmar, secondary_windows):
    # A taskbar lists a window of its own unless it asks to be skipped or
    # is a dialog that belongs to another window (EWMH: transient for its
    # main window). The secondary windows must be such dialogs of the main
    # window, in the main window's client group, and the main window
    # itself an ordinary window that a taskbar lists.
    main = tikmar.window("Tikmar")
    assert main.window_prop("WM_TRANSIENT_FOR") is None
    assert main.atoms("_NET_WM_WINDOW_TYPE")[:1] == ["_NET_WM_WINDOW_TYPE_NORMAL"]
    assert "_NET_WM_STATE_SKIP_TASKBAR" not in main.atoms("_NET_WM_STATE")
    leader = main.window_prop("WM_CLIENT_LEADER")
    hints = {caption: (window.window_prop("WM_TRANSIENT_FOR"),
                       window.atoms("_NET_WM_WINDOW_TYPE")[:1],
                       window.window_prop("WM_CLIENT_LEADER"))
             for caption, window in secondary_windows.items()}
    assert hints == {caption: (int(main.xid, 16), ["_NET_WM_WINDOW_TYPE_DIALOG"], leader)
                     for caption in secondary_windows}


@pytest.mark.needs("tiling", reason="how a tiling compositor treats a program's dialogs")
def test_secondary_windows_float_over_the_main_window(tikmar, secondary_windows):
    # Only the main window is made to float by the test desktop; the
    # dialogs float because they are fixed-size dialogs of it, and the
    # compositor puts them over it.
    main = tikmar.window("Tikmar").content()
    for caption, window in secondary_windows.items():
        assert window.floating, f"{caption!r} is tiled"
        x, y = window.content().center()
        assert main.x <= x < main.x + main.width and main.y <= y < main.y + main.height, \
            f"{caption!r} at {window.content()}, main window at {main}"


def own_size(tikmar, desktop, caption):
    """The size the window has. sway lets a user enlarge the frame of a
    floating fixed-size window and centres the unchanged window in it,
    so there the window's own accessible frame tells its size."""
    if desktop.has("private_frames"):
        client = tikmar.frame(caption).extents()
    else:
        client = tikmar.window(caption).content()
    return client.width, client.height


def test_secondary_windows_cannot_be_resized_but_the_main_window_can(
        tikmar, desktop, secondary_windows):
    for caption, window in secondary_windows.items():
        size = stored_size(caption)
        if desktop.has("ewmh"):
            assert window.normal_hints() == {"minimum size": size, "maximum size": size}, caption
            assert "_NET_WM_ACTION_RESIZE" not in window.atoms("_NET_WM_ALLOWED_ACTIONS"), caption
        # Asking for another size is refused. Where the window manager does
        # not hold the window to its limits, the window takes the size for a
        # moment and its own size back once the compositor's resize is over.
        window.ask_size(400, 400)
        tikmar.settle()
        wait_until(lambda: own_size(tikmar, desktop, caption) == size, 5,
                   what=f"{caption!r} to keep its size")

    main = tikmar.window("Tikmar")
    if desktop.has("ewmh"):
        assert "_NET_WM_ACTION_RESIZE" in main.atoms("_NET_WM_ALLOWED_ACTIONS")
    main.ask_size(400, 420)
    wait_until(lambda: own_size(tikmar, desktop, "Tikmar") == (400, 420), 5,
               what="the main window to take the new size")


@pytest.mark.needs("ewmh", reason="Motif hints are how an X11 program asks for its frame")
def test_secondary_windows_ask_for_a_dialog_frame_without_icon(secondary_windows):
    # A fixed dialog frame offers a close box only; openbox still draws
    # its own iconify and maximize buttons, other window managers do not.
    for caption, window in secondary_windows.items():
        flags, functions, decorations = (window.cardinals("_MOTIF_WM_HINTS") or [0] * 3)[:3]
        assert flags & 0x1 and functions & MWM_FUNC_CLOSE, f"{caption!r}: a close box"
        assert not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), \
            f"{caption!r}: functions {functions:#x}"
        assert not (flags & 0x2 and decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE)), \
            f"{caption!r}: decorations {decorations:#x}"
        icon = icon_images(window.cardinals("_NET_WM_ICON") or [])
        visible = [size for size, pixels in icon.items() if any(p >> 24 for p in pixels)]
        assert visible == [], f"{caption!r}: no icon for the frame to show"
