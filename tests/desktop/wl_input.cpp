// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A pointer and a keyboard for a headless wlroots compositor (sway), which has
// no input devices of its own: both stay on the seat for the tool's whole
// life, as real devices do, and do what the harness writes on stdin, one
// command a line:
//
//   move X Y        pointer to X, Y in output pixels
//   press|release|click BUTTON    1 left, 2 middle, 3 right
//   key COMBO       e.g. Left, Tab, ctrl+a, alt+F4 (keysym names)
//   type TEXT       printable ASCII
//   sync            nothing; answers once the compositor is through
//
// Every command is answered with "ok" (or "error ...") only after a round
// trip to the compositor, so the harness knows it has handled the input.
//
//   tikmar_wl_input OUTPUT_WIDTH OUTPUT_HEIGHT

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Linux input event codes of the pointer buttons (linux/input-event-codes.h).
constexpr std::uint32_t ButtonLeft = 0x110;
constexpr std::uint32_t ButtonRight = 0x111;
constexpr std::uint32_t ButtonMiddle = 0x112;
// xkb keycodes are evdev codes plus 8.
constexpr xkb_keycode_t EvdevOffset = 8;

// OnGlobal fills these during the first round trip in main. A member still null afterwards means
// the compositor does not offer that interface, and main gives up.
struct TGlobals {
    wl_seat* Seat = nullptr;
    zwlr_virtual_pointer_manager_v1* PointerManager = nullptr;
    zwp_virtual_keyboard_manager_v1* KeyboardManager = nullptr;
};

// Called once for each interface the compositor announces. Those not matched by name are ignored,
// and of several seats the first is kept, so the pointer and the keyboard land on the same one.
// Everything is bound at version 1, which any compositor offering the interface supports.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t /*version*/)
{
    auto* globals = static_cast<TGlobals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->Seat)
        globals->Seat
            = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->PointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        globals->KeyboardManager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

// Has to exist although it does nothing: libwayland aborts when an event arrives for a null
// listener entry.
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) { }

// libwayland keeps the pointer to this table rather than a copy, so it must live as long as the
// registry.
const wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

// Event times only need to move forward, hence the steady clock and no fixed epoch. Cut to 32
// bits, the value wraps after about 49.7 days.
std::uint32_t NowMs()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The keyboard: a US keymap handed to the compositor once, and the modifier
// state kept the way a real keyboard's driver would.
class TKeyboard {
public:
    // The keymap goes out before any key can be sent, as the protocol refuses key events from a
    // keyboard without one. The same keymap feeds FState and KeyFor, so key codes and modifier
    // masks agree with what the compositor decodes.
    TKeyboard(zwp_virtual_keyboard_v1* keyboard) : FKeyboard(keyboard)
    {
        FContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
        FKeymap = xkb_keymap_new_from_names(FContext, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!FKeymap)
            throw std::runtime_error("no US keymap");
        FState = xkb_state_new(FKeymap);
        UploadKeymap();
    }

    ~TKeyboard()
    {
        xkb_state_unref(FState);
        xkb_keymap_unref(FKeymap);
        xkb_context_unref(FContext);
    }

    // A copy would drop the same three xkb references a second time in its destructor.
    TKeyboard(const TKeyboard&) = delete;
    TKeyboard& operator=(const TKeyboard&) = delete;

    // "ctrl+a", "alt+F4", "Left": modifiers held while the last key is tapped.
    void Combo(const std::string& combo)
    {
        std::vector<xkb_keycode_t> held;
        std::stringstream parts(combo);
        std::string part;
        std::vector<std::string> names;
        while (std::getline(parts, part, '+'))
            names.push_back(part);
        // Splitting an empty string gives no parts at all, and names.back() below would then be
        // undefined.
        if (names.empty())
            throw std::runtime_error("empty key");
        // Runs over all names but the last: "ctrl+alt+F4" presses ctrl, then alt, and leaves F4 to
        // the tap. Writing i + 1 on the left avoids subtracting from an unsigned size.
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            const xkb_keycode_t modifier = ModifierKey(names[i]);
            Press(modifier);
            held.push_back(modifier);
        }
        // Shift comes from the symbol as well: "ctrl+A" is tapped with shift held, "ctrl+a"
        // without.
        const auto [code, shifted] = KeyFor(KeysymFromName(names.back()));
        Tap(code, shifted);
        // Let go in reverse order, as fingers would: for "ctrl+alt+F4" alt is released first, then
        // ctrl.
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            Release(*it);
    }

    void Type(const std::string& text)
    {
        for (const char character : text) {
            // The cast to unsigned char keeps a negative char from being sign-extended into a huge
            // code point. For ASCII the byte is its own Unicode value.
            const xkb_keysym_t keysym = xkb_utf32_to_keysym(static_cast<unsigned char>(character));
            const auto [code, shifted] = KeyFor(keysym);
            Tap(code, shifted);
        }
    }

private:
    // The protocol takes the keymap as a file descriptor that the compositor maps, so the text is
    // written to an anonymous memory file first. The string from xkbcommon is malloc'ed and
    // belongs to the caller, hence the free.
    void UploadKeymap()
    {
        char* text = xkb_keymap_get_as_string(FKeymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        // The terminating null byte is counted and sent too, since the text format is read as a C
        // string.
        const std::size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("tikmar-keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size))
            throw std::runtime_error("cannot hand over the keymap");
        std::free(text);
        zwp_virtual_keyboard_v1_keymap(FKeyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       static_cast<std::uint32_t>(size));
        // Closing at once is fine: libwayland duplicates the descriptor when it queues the
        // request.
        close(fd);
    }

    static xkb_keysym_t KeysymFromName(const std::string& name)
    {
        // The exact spelling goes first because case tells keysyms apart: "a" and "A" are
        // different symbols. Only when that fails does "left" get to match Left.
        xkb_keysym_t keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        if (keysym == XKB_KEY_NoSymbol)
            keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
        if (keysym == XKB_KEY_NoSymbol)
            throw std::runtime_error("unknown key " + name);
        return keysym;
    }

    // Takes just these four lower-case aliases, each standing for the left-hand key. The shift
    // flag from KeyFor is dropped, as only the key code matters for a modifier.
    xkb_keycode_t ModifierKey(const std::string& name) const
    {
        static const std::pair<const char*, const char*> modifiers[]
            = {{"shift", "Shift_L"}, {"ctrl", "Control_L"}, {"alt", "Alt_L"}, {"super", "Super_L"}};
        for (const auto& [alias, keysymName] : modifiers)
            if (name == alias)
                return KeyFor(KeysymFromName(keysymName)).first;
        throw std::runtime_error("unknown modifier " + name);
    }

    // The key that gives the keysym on the first layout, and whether it needs
    // shift (level 2).
    std::pair<xkb_keycode_t, bool> KeyFor(xkb_keysym_t keysym) const
    {
        // The level is the outer loop so that a key giving the symbol without shift wins over any
        // that needs it. On the US layout "a" is found at level 0 as code 38 without shift; "A" is
        // on no key there, and the second pass finds it on code 38 with shift.
        for (xkb_level_index_t level = 0; level < 2; ++level) {
            for (xkb_keycode_t code = xkb_keymap_min_keycode(FKeymap);
                 code <= xkb_keymap_max_keycode(FKeymap); ++code) {
                const xkb_keysym_t* syms = nullptr;
                // Codes with no key or no such level give a count of 0 and are passed over. The
                // symbols belong to the keymap and must not be freed.
                const int count = xkb_keymap_key_get_syms_by_level(FKeymap, code, 0, level, &syms);
                for (int i = 0; i < count; ++i)
                    if (syms[i] == keysym)
                        return {code, level == 1};
            }
        }
        throw std::runtime_error("no key for that symbol");
    }

    void Tap(xkb_keycode_t code, bool shifted)
    {
        // The 0 is a placeholder that is never sent, as both uses below depend on shifted too.
        const xkb_keycode_t shift = shifted ? ModifierKey("shift") : 0;
        if (shifted)
            Press(shift);
        Press(code);
        Release(code);
        if (shifted)
            Release(shift);
    }

    void Press(xkb_keycode_t code) { Send(code, XKB_KEY_DOWN, WL_KEYBOARD_KEY_STATE_PRESSED); }
    void Release(xkb_keycode_t code) { Send(code, XKB_KEY_UP, WL_KEYBOARD_KEY_STATE_RELEASED); }

    // Every key event goes through here, so that FState follows what was sent. The compositor
    // learns modifiers from a request of their own, so the masks are read after the state update:
    // once Control_L is down, the control bit is out before the next key arrives. For ordinary
    // keys the same masks are simply repeated.
    void Send(xkb_keycode_t code, xkb_key_direction direction, std::uint32_t state)
    {
        // The protocol wants evdev codes, not xkb ones: the "a" key is 38 in the keymap and goes
        // out as 30.
        zwp_virtual_keyboard_v1_key(FKeyboard, NowMs(), code - EvdevOffset, state);
        xkb_state_update_key(FState, code, direction);
        zwp_virtual_keyboard_v1_modifiers(
            FKeyboard, xkb_state_serialize_mods(FState, XKB_STATE_MODS_DEPRESSED),
            xkb_state_serialize_mods(FState, XKB_STATE_MODS_LATCHED),
            xkb_state_serialize_mods(FState, XKB_STATE_MODS_LOCKED),
            xkb_state_serialize_layout(FState, XKB_STATE_LAYOUT_EFFECTIVE));
    }

    // Not destroyed by the destructor, unlike the xkb objects below; it lasts until the connection
    // closes.
    zwp_virtual_keyboard_v1* FKeyboard;
    xkb_context* FContext = nullptr;
    xkb_keymap* FKeymap = nullptr;
    xkb_state* FState = nullptr;
};

// Maps the harness's numbers, where 2 is middle and 3 right, to evdev codes, which have right
// before middle. Any other number throws.
std::uint32_t ButtonCode(int button)
{
    switch (button) {
    case 1:
        return ButtonLeft;
    case 2:
        return ButtonMiddle;
    case 3:
        return ButtonRight;
    default:
        throw std::runtime_error("unknown button");
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_WIDTH OUTPUT_HEIGHT\n", argv[0]);
        return 2;
    }
    const auto width = static_cast<std::uint32_t>(std::stoul(argv[1]));
    const auto height = static_cast<std::uint32_t>(std::stoul(argv[2]));

    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wl_input: cannot connect to the compositor\n");
        return 1;
    }
    TGlobals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    // The registry's announcements are delivered to OnGlobal inside this call, so the globals can
    // be judged only after it.
    wl_display_roundtrip(display);
    if (!globals.Seat || !globals.PointerManager || !globals.KeyboardManager) {
        std::fprintf(stderr, "wl_input: the compositor offers no virtual pointer or keyboard\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(
        globals.PointerManager, globals.Seat);
    // An optional lets the keyboard be built inside the try block and still outlive it; being
    // neither copied nor moved, it has to be emplaced.
    std::optional<TKeyboard> keyboard;
    try {
        keyboard.emplace(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(
            globals.KeyboardManager, globals.Seat));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wl_input: %s\n", error.what());
        return 1;
    }
    // Makes sure the compositor has taken in both devices and the keymap before the harness reads
    // "ready" and starts sending.
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    const auto button = [&](int number, std::uint32_t state) {
        // ButtonCode throws on an unknown number before the request is made, so nothing is queued
        // then. The frame request marks the end of a group of pointer events that belong together.
        zwlr_virtual_pointer_v1_button(pointer, NowMs(), ButtonCode(number), state);
        zwlr_virtual_pointer_v1_frame(pointer);
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        try {
            if (command == "move") {
                std::uint32_t x = 0;
                std::uint32_t y = 0;
                if (!(words >> x >> y))
                    throw std::runtime_error("move needs X Y");
                // The position is sent along with the output's size as its range: x 640 with a
                // width of 1280 means the middle.
                zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), x, y, width, height);
                zwlr_virtual_pointer_v1_frame(pointer);
            } else if (command == "press" || command == "release" || command == "click") {
                // With no number on the line the extraction leaves the 1 alone, so a bare "click"
                // is a left click. Text that is no number sets it to 0 instead, which ButtonCode
                // rejects.
                int number = 1;
                words >> number;
                // A click passes both tests, giving a press and then a release; the other two
                // commands pass one each.
                if (command != "release")
                    button(number, WL_POINTER_BUTTON_STATE_PRESSED);
                if (command != "press")
                    button(number, WL_POINTER_BUTTON_STATE_RELEASED);
            } else if (command == "key") {
                std::string combo;
                words >> combo;
                keyboard->Combo(combo);
            } else if (command == "type") {
                std::string text;
                // Skips the blanks after the command, then takes the rest of the line, so spaces
                // inside the text are typed but leading ones are lost.
                std::getline(words >> std::ws, text);
                keyboard->Type(text);
            } else if (command != "sync") {
                throw std::runtime_error("unknown command " + command);
            }
            // Requests are only queued until now; this sends them and waits. "sync" has no branch
            // of its own and comes straight here.
            if (wl_display_roundtrip(display) < 0)
                throw std::runtime_error(std::string("lost the compositor: ")
                                         + std::strerror(errno));
            // endl flushes, which matters when stdout is a pipe: the harness would otherwise wait
            // for an answer stuck in the buffer.
            std::cout << "ok" << std::endl;
        } catch (const std::exception& error) {
            // A failed command does not end the tool; the loop goes on to the next line.
            std::cout << "error " << error.what() << std::endl;
        }
    }
    // Reached when stdin closes. The keyboard's destructor runs after this, which works because it
    // releases only xkb objects and does not touch the connection.
    wl_display_disconnect(display);
    return 0;
}
