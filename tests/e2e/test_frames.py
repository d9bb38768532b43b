# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The frames the program draws, under compositors that leave the frames to
the programs (weston; GNOME Shell, where Qt draws GNOME's frame): the
dialogs wear the main window's frame with every caption whole and a close
box alone, and the stored outer size is the window's as the player sees it."""

import glob
import subprocess

import pytest
import stored_layout

from desktops import Rect

# Glyphs of one caption lie closer together than this; the frame's boxes
# stand further apart from the caption and from each other.
GROUP_GAP = 8
# A pixel of ink differs this much (red + green + blue) from the bar's ground.
INK = 40
# Qt's and ImageMagick's rendering of a face differ by a pixel or three;
# a caption cut short loses at least a letter (5 or more).
WHOLE = 4
# How much two frames' boxes may differ and still be the same box.
SAME = 2

# Whether the desktop has a pointer and keyboard or not, the frames' suite
# works the game through the accessibility bus, as a screen reader does.
pytestmark = pytest.mark.needs("program_frames", reason="the desktop draws the frames elsewhere")


def rgb_rows(png, rect):
    """The pixels of rect in a PNG as rows of (red, green, blue)."""
    data = subprocess.run(
        ["convert", png, "-crop", f"{rect.width}x{rect.height}+{rect.x}+{rect.y}", "+repage",
         "-depth", "8", "rgb:-"], capture_output=True, check=True, timeout=10).stdout
    width = rect.width
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(rect.height)]


def ground(rows):
    """The bar's ground: its commonest colour."""
    counts = {}
    for row in rows:
        for colour in row:
            counts[colour] = counts.get(colour, 0) + 1
    return max(counts, key=counts.get)


def differ(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


def ink_groups(rows, colour=None):
    """Runs of columns holding ink, merged where less than GROUP_GAP apart:
    [(first column, last column)]. The ground is the rows' own unless given."""
    colour = colour or ground(rows)
    inked = [x for x in range(len(rows[0]))
             if any(differ(row[x], colour) > INK for row in rows)]
    groups = []
    for x in inked:
        if groups and x - groups[-1][1] < GROUP_GAP:
            groups[-1][1] = x
        else:
            groups.append([x, x])
    return [tuple(group) for group in groups]


def title_bar(tikmar, shot, caption):
    """The band of the window above its client area, as shown, without
    the frame's outer border."""
    place = tikmar.window(caption).outer()
    frame = tikmar.frame(caption)
    # Under Wayland positions are relative to the window's own widget. A
    # frame Qt draws around it widens the window by a border on each side
    # and a title bar on top; a frame the window draws itself lies inside
    # the widget, above the first of its shown parts (the menu bar or the
    # client; the window's notice for screen readers is never shown).
    own = frame.extents()
    side = (place.width - own.width) // 2
    above = (place.height - own.height - side
             + min(child.extents().y for child in frame.children() if child.showing))
    assert above > 10, f"{caption!r} shows no title bar"
    # Without the outer border, the rounded corners (GNOME's are the
    # roundest, 12 pixels), or the line a frame may draw under the bar.
    border, corner = 4, 12
    return rgb_rows(shot, Rect(place.x + corner, place.y + border,
                               place.width - 2 * corner, above - border - 2))


def screen(tikmar, desktop, name):
    shot = f"{desktop.workdir}/{name}.png"
    desktop.screenshot(shot)
    return shot


def text_width(text, font):
    """The width of text set in a font (its file and pixel size)."""
    font_file, pixels = font
    out = subprocess.run(
        ["convert", "-font", font_file, "-pointsize", str(pixels), "-density", "72",
         "label:" + text, "-trim", "-format", "%w", "info:"],
        capture_output=True, text=True, check=True, timeout=10).stdout
    return int(out)


def font_file(pattern):
    return subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True,
                          text=True, check=True, timeout=10).stdout


@pytest.fixture(scope="module")
def gnome_frame(desktop, qt_version):
    """Whether Qt draws GNOME's frame: Qt 6.5 and later, for programs told
    they are on GNOME."""
    return desktop.has("gnome_session") and qt_version >= (6, 5)


def qt_loads_its_gtk_theme():
    """Qt's GTK theme, where it is installed (Debian's Qt recommends it), is
    the one Qt loads on GNOME."""
    return bool(glob.glob("/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"))


@pytest.fixture(scope="module")
def caption_font(gnome_frame):
    """The font of the captions in the frames: the program's own at 14
    pixels in Qt's plain frame and in the dialogs' own; in Qt's GNOME frame
    the platform theme's title font: bold Cantarell at 10 points from Qt's
    GNOME theme, GNOME's interface font (Cantarell, 11 points) in bold from
    Qt's GTK theme."""
    if gnome_frame:
        return font_file("Cantarell:bold"), 14.667 if qt_loads_its_gtk_theme() else 13.333
    return font_file("MS Sans Serif"), 14


# Qt's GNOME frame centres a caption on the window measured from its left
# margin (border and shadow counted twice, 11 pixels right of the middle;
# Qt 6.8 at least): a caption wider than its window less 94 pixels runs
# under the close box. Of the dialogs, the help window is that narrow.
CUT_BY_QTS_GNOME_FRAME = {"Nápověda"}


def caption_is_whole(group, caption, font):
    first, last = group
    return abs(last - first + 1 - text_width(caption, font)) <= WHOLE


@pytest.fixture
def main_bar(tikmar, desktop):
    """The main window's title bar as shown before any dialog."""
    tikmar.wait_placed("Tikmar")
    return title_bar(tikmar, screen(tikmar, desktop, "main"), "Tikmar")


def shown_alone(tikmar, desktop, caption, show):
    """Shows one dialog, takes the screen as it then is, closes it again:
    the compositor places dialogs where it likes, one may cover another.
    Returns the dialog's title bar."""
    show()
    tikmar.wait_frame(caption)
    tikmar.wait_placed(caption)
    bar = title_bar(tikmar, screen(tikmar, desktop, f"{len(caption)}-{abs(hash(caption))}"),
                    caption)
    tikmar.close(caption, how="button")
    return bar


@pytest.mark.parametrize("caption, show", [
    ("About", lambda tikmar: tikmar.choose("Help > Abot", by="screen reader")),
    ("Nápověda", lambda tikmar: tikmar.choose("Help > Help", by="screen reader")),
    ("Bankrot", lambda tikmar: tikmar.draw_until_bankrupt()),
])
def test_dialogs_wear_the_main_windows_frame_with_their_whole_caption_and_a_close_box_only(
        tikmar, desktop, main_bar, gnome_frame, caption_font, caption, show):
    bar = shown_alone(tikmar, desktop, caption, lambda: show(tikmar))
    # The same frame as the main window's: as tall, with its close box
    # where the main window has its. (Not its colours: a compositor may
    # shade a window without the keyboard, as weston does.)
    assert len(bar) == len(main_bar), "a title bar as tall as the main window's"
    width, main_width = len(bar[0]), len(main_bar[0])
    main_first, main_last = ink_groups(main_bar)[-1]
    # Left of where the main window has its close box, the caption alone;
    # from there, one box like the main window's close box.
    split = width - (main_width - main_first) - SAME
    colour = ground(bar)
    captions = ink_groups([row[:split] for row in bar], colour)
    boxes = [(first + split, last + split)
             for first, last in ink_groups([row[split:] for row in bar], colour)]
    assert len(captions) == 1 and len(boxes) == 1, \
        f"the caption and one box, nothing else: {captions} and {boxes} in {width}"
    (box_first, box_last), = boxes
    assert abs((width - box_last) - (main_width - main_last)) <= SAME, \
        "at the right end, as the main window's"
    whole = caption_is_whole(captions[0], caption, caption_font)
    if gnome_frame and caption in CUT_BY_QTS_GNOME_FRAME:
        # The caption's end runs into the box: Qt's fault, while it lasts.
        assert not whole and box_first - captions[0][1] <= GROUP_GAP, \
            f"Qt's GNOME frame shows the whole caption {caption!r} now: " \
            "CUT_BY_QTS_GNOME_FRAME, README and docs/architecture.md can say so"
        return
    assert abs((box_last - box_first) - (main_last - main_first)) <= SAME, \
        "the main window's close box"
    assert whole, f"the whole caption {caption!r}: ink at {captions[0]}, " \
        f"{text_width(caption, caption_font)} wide set whole"


def test_main_window_caption_is_whole_in_qts_frame(main_bar, caption_font):
    groups = ink_groups(main_bar)
    assert any(caption_is_whole(group, "Tikmar", caption_font) for group in groups), \
        f"a caption {text_width('Tikmar', caption_font)} wide among {groups}"


def test_main_window_has_its_stored_outer_size_in_qts_frame(tikmar):
    # The program knows a frame it draws itself, so the stored outer size
    # applies to the window as the player sees it (a shadow around it is no
    # part of it), as to a window manager's frame on X11. Where Qt's title
    # bar is taller than the stored frame's, the window is as low as it can
    # be without cutting off a control.
    form = stored_layout.window("Form1")
    place = tikmar.window("Tikmar").outer()
    assert place.width == form.outer_width
    if place.height != form.outer_height:
        assert place.height > form.outer_height, f"{place.height} high"
        content = tikmar.window("Tikmar").content()
        main = tikmar.main()
        lowest = max(tikmar.on_screen(control).y + tikmar.on_screen(control).height
                     for control in main.controls if control.showing)
        first = min(tikmar.on_screen(control).y for control in main.controls if control.showing)
        margin = (first - tikmar.on_screen(main.client).y) // 2
        assert content.y + content.height == lowest + margin, \
            "the client area ends half the layout's margin below its lowest control"
