# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The frames the program draws itself, under a compositor that leaves the
frames to the programs (weston here, as GNOME's compositor does): every
caption can be read whole, and the fixed dialogs offer a close box only."""

import subprocess

from desktops import Rect, wait_until
from e2e_case import TikmarTestCase, only_on

# Glyphs of one caption lie closer together than this; the frame's boxes
# stand further apart from the caption and from each other.
GROUP_GAP = 8
# A pixel of ink differs this much (red + green + blue) from the bar's ground.
INK = 40


def rgb_rows(png, rect):
    """The pixels of rect in a PNG as rows of (red, green, blue)."""
    data = subprocess.run(
        ["convert", png, "-crop", f"{rect.width}x{rect.height}+{rect.x}+{rect.y}", "+repage",
         "-depth", "8", "rgb:-"], capture_output=True, check=True, timeout=10).stdout
    width = rect.width
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(rect.height)]


def ink_groups(rows):
    """Runs of columns holding ink, merged where less than GROUP_GAP apart:
    [(first column, last column)]."""
    counts = {}
    for row in rows:
        for colour in row:
            counts[colour] = counts.get(colour, 0) + 1
    ground = max(counts, key=counts.get)
    inked = [x for x in range(len(rows[0]))
             if any(sum(abs(a - b) for a, b in zip(row[x], ground)) > INK for row in rows)]
    groups = []
    for x in inked:
        if groups and x - groups[-1][1] < GROUP_GAP:
            groups[-1][1] = x
        else:
            groups.append([x, x])
    return [tuple(group) for group in groups]


def text_width(text, pixel_size, font_file):
    """The width of text set in the font the program's captions use."""
    out = subprocess.run(
        ["convert", "-font", font_file, "-pointsize", str(pixel_size), "-density", "72",
         "label:" + text, "-trim", "-format", "%w", "info:"],
        capture_output=True, text=True, check=True, timeout=10).stdout
    return int(out)


class ProgramDrawnFramesTest(TikmarTestCase):
    CAPTION_PIXELS = 14

    def setUp(self):
        super().setUp()
        self.font = subprocess.run(["fc-match", "-f", "%{file}", "MS Sans Serif"],
                                   capture_output=True, text=True, check=True).stdout

    def shown_alone(self, caption, show, hide):
        """Shows one dialog, takes the screen as it then is, hides it again:
        the compositor places dialogs where it likes, one may cover another."""
        show()
        self.tikmar.wait_frame(caption)
        self.tikmar.wait_placed(caption)
        shot = f"{self.desktop.workdir}/{len(caption)}-{abs(hash(caption))}.png"
        self.desktop.screenshot(shot)
        bar = self.title_bar(shot, caption)
        hide()
        self.tikmar.wait_frame_gone(caption)
        return bar

    def title_bar(self, shot, caption):
        """The band of the window above its client area, as shown, without
        the frame's outer border."""
        place = self.tikmar.window(caption).content()
        frame = self.tikmar.frame(caption)
        # Under Wayland positions are relative to the window's own widget. A
        # frame Qt draws around it widens the surface by a border on each side
        # and a title bar on top; a frame the window draws itself lies inside
        # the widget, above the first of its shown parts (the menu bar or the
        # client; the window's notice for screen readers is never shown).
        own = frame.extents()
        side = (place.width - own.width) // 2
        above = (place.height - own.height - side
                 + min(child.extents().y for child in frame.children() if child.showing))
        self.assertGreater(above, 10, f"{caption!r} shows no title bar")
        border = 4
        return rgb_rows(shot, Rect(place.x + border, place.y + border,
                                   place.width - 2 * border, above - border))

    def dialogs(self):
        """(caption, show, hide) of each fixed dialog; this compositor has no
        pointer or keyboard, so a screen reader's presses work the game."""
        main = self.tikmar.main()

        def ok(caption, button="OK"):
            return lambda: self.tikmar.frame(caption).find("push button", button).press()

        def go_bankrupt():
            for _ in range(5):
                bank = main.bank()
                main.draw_button().press()
                wait_until(lambda: main.bank() != bank, 5, 0.02, "the draw to settle")
            main.draw_button().press()

        return [
            ("About", lambda: self.tikmar.press_menu("Help", "Abot"), ok("About")),
            ("Nápověda", lambda: self.tikmar.press_menu("Help", "Help"), ok("Nápověda")),
            ("Bankrot", go_bankrupt, ok("Bankrot", "Došli vám peníze")),
        ]

    @only_on("weston", reason="the desktop draws the frames everywhere else")
    def test_dialogs_show_their_whole_caption_and_a_close_box_only(self):
        for caption, show, hide in self.dialogs():
            with self.subTest(window=caption):
                bar = self.shown_alone(caption, show, hide)
                groups = ink_groups(bar)
                width = len(bar[0])
                self.assertEqual(len(groups), 2,
                                 f"the caption and one box, nothing else: {groups} in {width}")
                (first, last), (box_first, box_last) = groups
                self.assertLessEqual(box_last - box_first, 14, "the close box is one small box")
                self.assertGreater(box_first, width - 32, "the close box sits at the right end")
                expected = text_width(caption, self.CAPTION_PIXELS, self.font)
                # Qt's and ImageMagick's rendering of a face differ by a pixel or
                # three; a caption cut short loses at least a letter (5 or more).
                self.assertAlmostEqual(last - first + 1, expected, delta=4,
                                       msg=f"the whole caption {caption!r} is drawn")

    @only_on("weston", reason="the desktop draws the frames everywhere else")
    def test_main_window_caption_is_whole_in_qts_frame(self):
        self.tikmar.wait_placed("Tikmar")
        shot = f"{self.desktop.workdir}/main.png"
        self.desktop.screenshot(shot)
        widths = [last - first + 1 for first, last in ink_groups(self.title_bar(shot, "Tikmar"))]
        expected = text_width("Tikmar", self.CAPTION_PIXELS, self.font)
        self.assertTrue(any(abs(width - expected) <= 4 for width in widths),
                        f"a caption {expected} wide among {widths}")

    @only_on("weston", reason="the desktop draws the frames everywhere else")
    def test_main_window_has_its_stored_outer_size_in_qts_frame(self):
        # The program knows a frame it draws itself, so the stored outer size
        # applies to it, as to a window manager's frame on X11.
        place = self.tikmar.window("Tikmar").content()
        self.assertEqual((place.width, place.height), (294, 348))
