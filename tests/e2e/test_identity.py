# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""How the windows present themselves to the desktop: titles, the desktop
file's name, the coin icon, one taskbar entry, fixed dialog frames."""

import os

from desktops import wait_until
from e2e_case import TikmarTestCase, desktop_kind, only_on

APP_ID = "cz.korven.tikmar"
SECONDARY_SIZES = {"About": (182, 154), "Nápověda": (155, 223), "Bankrot": (170, 80)}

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


class DesktopIdentityTest(TikmarTestCase):
    def open_secondary_windows(self):
        """About from the menu by mouse, help from the menu as a screen reader
        chooses it, the bankrupt window by playing an empty ticket until the
        bank is empty."""
        self.tikmar.choose_menu("Help", "Abot")
        self.tikmar.wait_frame("About")
        self.tikmar.press_menu("Help", "Help")
        self.tikmar.wait_frame("Nápověda")
        main = self.tikmar.main()
        for _ in range(5):
            bank = main.bank()
            main.draw_button().press()
            wait_until(lambda: main.bank() != bank, 5, 0.02, "the draw to settle")
        main.draw_button().press()
        self.tikmar.wait_frame("Bankrot")
        return {caption: self.tikmar.window(caption) for caption in SECONDARY_SIZES}

    def test_window_titles_are_the_captions_alone(self):
        windows = self.open_secondary_windows()
        windows["Tikmar"] = self.tikmar.window("Tikmar")
        self.assertEqual({caption: window.title() for caption, window in windows.items()},
                         {caption: caption for caption in windows},
                         "the titles the window manager or compositor shows")

    @only_on("sway", reason="app_id is how a Wayland compositor finds a window's desktop file")
    def test_every_window_carries_the_desktop_files_name(self):
        # The compositor takes the icon of the installed desktop file by it.
        windows = self.open_secondary_windows()
        windows["Tikmar"] = self.tikmar.window("Tikmar")
        self.assertEqual({caption: window.app_id for caption, window in windows.items()},
                         {caption: APP_ID for caption in windows})

    @only_on("x11", reason="under Wayland the compositor shows the desktop file's icon")
    def test_main_window_carries_the_coin_icon(self):
        width, height, expected = read_xpm(os.path.join(self.assets, "MAINICON.xpm"))
        images = icon_images(self.tikmar.window("Tikmar").cardinals("_NET_WM_ICON") or [])
        self.assertIn((width, height), images, f"icon sizes offered: {sorted(images)}")
        pixels = images[(width, height)]
        for y, row in enumerate(expected):
            for x, argb in enumerate(row):
                actual = pixels[y * width + x]
                if argb is None:
                    self.assertEqual(actual >> 24, 0, f"transparent at ({x}, {y})")
                else:
                    self.assertEqual(actual, argb, f"pixel ({x}, {y})")

    @only_on("x11", reason="taskbars and their hints are X11's (EWMH)")
    def test_secondary_windows_have_no_taskbar_entry_of_their_own(self):
        # A taskbar lists a window of its own unless it asks to be skipped or
        # is a dialog that belongs to another window (EWMH: transient for its
        # main window). The secondary windows must be such dialogs of the main
        # window, in the main window's client group, and the main window
        # itself an ordinary window that a taskbar lists.
        windows = self.open_secondary_windows()
        main = self.tikmar.window("Tikmar")
        self.assertIsNone(main.window_prop("WM_TRANSIENT_FOR"))
        self.assertEqual(main.atoms("_NET_WM_WINDOW_TYPE")[:1], ["_NET_WM_WINDOW_TYPE_NORMAL"])
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", main.atoms("_NET_WM_STATE"))
        leader = main.window_prop("WM_CLIENT_LEADER")
        for caption, window in windows.items():
            with self.subTest(window=caption):
                self.assertEqual(window.window_prop("WM_TRANSIENT_FOR"), int(main.xid, 16))
                self.assertEqual(window.atoms("_NET_WM_WINDOW_TYPE")[:1],
                                 ["_NET_WM_WINDOW_TYPE_DIALOG"])
                self.assertEqual(window.window_prop("WM_CLIENT_LEADER"), leader)

    @only_on("sway", reason="how a tiling compositor treats a program's dialogs")
    def test_secondary_windows_float_over_the_main_window(self):
        # Only the main window is made to float by the test desktop; the
        # dialogs float because they are fixed-size dialogs of it, and the
        # compositor puts them over it.
        windows = self.open_secondary_windows()
        main = self.tikmar.window("Tikmar").content()
        for caption, window in windows.items():
            with self.subTest(window=caption):
                self.assertTrue(window.floating, f"{caption!r} is tiled")
                x, y = window.content().center()
                self.assertTrue(main.x <= x < main.x + main.width
                                and main.y <= y < main.y + main.height,
                                f"{caption!r} at {window.content()}, main window at {main}")

    def own_size(self, caption):
        """The size the window has. sway lets a user enlarge the frame of a
        floating fixed-size window and centres the unchanged window in it,
        so there the window's own accessible frame tells its size."""
        if desktop_kind() == "x11":
            client = self.tikmar.window(caption).content()
        else:
            client = self.tikmar.frame(caption).extents()
        return client.width, client.height

    def test_secondary_windows_cannot_be_resized_but_the_main_window_can(self):
        windows = self.open_secondary_windows()
        for caption, window in windows.items():
            with self.subTest(window=caption):
                size = SECONDARY_SIZES[caption]
                if desktop_kind() == "x11":
                    self.assertEqual(window.normal_hints(),
                                     {"minimum size": size, "maximum size": size})
                    self.assertNotIn("_NET_WM_ACTION_RESIZE",
                                     window.atoms("_NET_WM_ALLOWED_ACTIONS"))
                # Asking for another size is refused.
                window.ask_size(400, 400)
                self.tikmar.settle()
                self.assertEqual(self.own_size(caption), size)

        main = self.tikmar.window("Tikmar")
        if desktop_kind() == "x11":
            self.assertIn("_NET_WM_ACTION_RESIZE", main.atoms("_NET_WM_ALLOWED_ACTIONS"))
        main.ask_size(400, 420)
        wait_until(lambda: self.own_size("Tikmar") == (400, 420), 5,
                   what="the main window to take the new size")

    @only_on("x11", reason="Motif hints are how an X11 program asks for its frame")
    def test_secondary_windows_ask_for_a_dialog_frame_without_icon(self):
        # A fixed dialog frame offers a close box only; openbox still draws
        # its own iconify and maximize buttons, other window managers do not.
        windows = self.open_secondary_windows()
        for caption, window in windows.items():
            with self.subTest(window=caption):
                flags, functions, decorations = (window.cardinals("_MOTIF_WM_HINTS") or [0] * 3)[:3]
                self.assertTrue(flags & 0x1 and functions & MWM_FUNC_CLOSE, "a close box")
                self.assertFalse(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
                                 f"functions {functions:#x}")
                self.assertFalse(flags & 0x2 and decorations & (MWM_DECOR_MINIMIZE
                                                                | MWM_DECOR_MAXIMIZE),
                                 f"decorations {decorations:#x}")
                icon = icon_images(window.cardinals("_NET_WM_ICON") or [])
                visible = [size for size, pixels in icon.items() if any(p >> 24 for p in pixels)]
                self.assertEqual(visible, [], "no icon for the frame to show")
