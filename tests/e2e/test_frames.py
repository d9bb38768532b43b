# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The frames the program draws itself, under a compositor that leaves the
frames to the programs (weston here, as GNOME's compositor does): every
caption can be read whole, and the fixed dialogs offer a close box only."""

import subprocess

import pytest
import stored_layout

from desktops import Rect

# Glyphs of one caption lie closer together than this; the frame's boxes
# stand further apart from the caption and from each other.
GROUP_GAP = 8
# A pixel of ink differs this much (red + green + blue) from the bar's ground.
INK = 40
# The pixel size of the captions in the frames.
CAPTION_PIXELS = 14

# This compositor has no pointer or keyboard: the frames' suite works the
# game through the accessibility bus, as a screen reader does.
pytestmark = pytest.mark.needs("program_frames", reason="the desktop draws the frames elsewhere")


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


@pytest.fixture(scope="module")
def font():
    return subprocess.run(["fc-match", "-f", "%{file}", "MS Sans Serif"],
                          capture_output=True, text=True, check=True).stdout


def title_bar(tikmar, shot, caption):
    """The band of the window above its client area, as shown, without
    the frame's outer border."""
    place = tikmar.window(caption).content()
    frame = tikmar.frame(caption)
    # Under Wayland positions are relative to the window's own widget. A
    # frame Qt draws around it widens the surface by a border on each side
    # and a title bar on top; a frame the window draws itself lies inside
    # the widget, above the first of its shown parts (the menu bar or the
    # client; the window's notice for screen readers is never shown).
    own = frame.extents()
    side = (place.width - own.width) // 2
    above = (place.height - own.height - side
             + min(child.extents().y for child in frame.children() if child.showing))
    assert above > 10, f"{caption!r} shows no title bar"
    border = 4
    return rgb_rows(shot, Rect(place.x + border, place.y + border,
                               place.width - 2 * border, above - border))


def shown_alone(tikmar, desktop, caption, show):
    """Shows one dialog, takes the screen as it then is, closes it again:
    the compositor places dialogs where it likes, one may cover another.
    Returns the dialog's title bar."""
    show()
    tikmar.wait_frame(caption)
    tikmar.wait_placed(caption)
    shot = f"{desktop.workdir}/{len(caption)}-{abs(hash(caption))}.png"
    desktop.screenshot(shot)
    bar = title_bar(tikmar, shot, caption)
    tikmar.close(caption, how="button")
    return bar


@pytest.mark.parametrize("caption, show", [
    ("About", lambda tikmar: tikmar.choose("Help > Abot", by="screen reader")),
    ("Nápověda", lambda tikmar: tikmar.choose("Help > Help", by="screen reader")),
    ("Bankrot", lambda tikmar: tikmar.draw_until_bankrupt()),
])
def test_dialogs_show_their_whole_caption_and_a_close_box_only(tikmar, desktop, font,
                                                               caption, show):
    bar = shown_alone(tikmar, desktop, caption, lambda: show(tikmar))
    groups = ink_groups(bar)
    width = len(bar[0])
    assert len(groups) == 2, f"the caption and one box, nothing else: {groups} in {width}"
    (first, last), (box_first, box_last) = groups
    assert box_last - box_first <= 14, "the close box is one small box"
    assert box_first > width - 32, "the close box sits at the right end"
    expected = text_width(caption, CAPTION_PIXELS, font)
    # Qt's and ImageMagick's rendering of a face differ by a pixel or
    # three; a caption cut short loses at least a letter (5 or more).
    assert abs(last - first + 1 - expected) <= 4, f"the whole caption {caption!r} is drawn"


def test_main_window_caption_is_whole_in_qts_frame(tikmar, desktop, font):
    tikmar.wait_placed("Tikmar")
    shot = f"{desktop.workdir}/main.png"
    desktop.screenshot(shot)
    widths = [last - first + 1 for first, last in ink_groups(title_bar(tikmar, shot, "Tikmar"))]
    expected = text_width("Tikmar", CAPTION_PIXELS, font)
    assert any(abs(width - expected) <= 4 for width in widths), \
        f"a caption {expected} wide among {widths}"


def test_main_window_has_its_stored_outer_size_in_qts_frame(tikmar):
    # The program knows a frame it draws itself, so the stored outer size
    # applies to it, as to a window manager's frame on X11.
    form = stored_layout.window("Form1")
    place = tikmar.window("Tikmar").content()
    assert (place.width, place.height) == (form.outer_width, form.outer_height)
