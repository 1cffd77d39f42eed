#!/usr/bin/env python3
"""Reads and edits the running program through the desktop's accessibility bus, as a screen
reader does: a private session bus, the AT-SPI bus on it, the program on a virtual X display
under a window manager, keys pressed on that display,
and an AT-SPI client that reads the editor's text, moves its caret, types into it, reads the
colouring of a keyword and the rows of the object tree.

Usage: read_editor_through_atspi.py PROGRAM
Exits 77 (skipped) only when no bus, display or window manager can be started.
"""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
KEY_DOWN = 0xFF54  # the X keysym of the Down arrow
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SCRIPT = (
    "// Read aloud by the accessibility test\r\n"
    "define PIGSTRENGTH 100\r\n"
    "  state pigwalk\r\n"
    "    ifrnd 16 spawn SMOKE\r\n"
    "  ends\r\n"
    "actor PIGCOP PIGSTRENGTH\r\n"
    "  state pigwalk\r\n"
    "enda\r\n")


def skip(reason):
    print("SKIPPED: " + reason)
    sys.exit(SKIPPED)


def fail(reason):
    print("FAILED: " + reason)
    sys.exit(1)


def wait_for(what, probe, seconds=60.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def start_display():
    """A virtual X display; its number comes back through a pipe once it is ready."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        skip("Xvfb is not installed")
    read_end, write_end = os.pipe()
    # -noreset: by default the server starts afresh whenever its last client leaves, and a
    # program connecting in that moment is turned away (the bus launcher connects and leaves).
    server = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x900x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        skip("Xvfb did not start")
    return server, ":" + number


def start_window_manager(home):
    """The window manager a user's desktop has: it gives the keyboard to the window shown and to
    the window clicked. It touches a file once it manages the display."""
    openbox = shutil.which("openbox")
    if not openbox:
        skip("openbox is not installed")
    started = os.path.join(home, "window-manager-started")
    manager = subprocess.Popen([openbox, "--sm-disable", "--startup", "touch " + started],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the window manager", lambda: os.path.exists(started), 20)
    return manager


def start_accessibility_bus():
    if not os.path.exists(BUS_LAUNCHER):
        skip(BUS_LAUNCHER + " is not installed (package at-spi2-core)")
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    bus_name_owned = lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0
    deadline = time.monotonic() + 20
    while not bus_name_owned():
        if time.monotonic() > deadline or launcher.poll() is not None:
            launcher.kill()
            skip("the AT-SPI bus could not be started")
        time.sleep(0.2)
    # Tools are on: what a screen reader's start sets.
    subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                    "string:IsEnabled", "variant:boolean:true"], capture_output=True)
    return launcher


def copy_program(program, home):
    """The program's folder copied: the program keeps its settings beside itself, and the build's
    own first-run settings stay untouched. The other programs of the build are left out."""
    source = os.path.dirname(program)
    folder = os.path.join(home, "program")
    os.mkdir(folder)
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if name.startswith("qm"):
            continue
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(folder, name))
        else:
            shutil.copy2(path, folder)
    return os.path.join(folder, os.path.basename(program))


def find(node, predicate, depth=0):
    if node is None or depth > 40:
        return None
    if predicate(node):
        return node
    for index in range(node.get_child_count()):
        found = find(node.get_child_at_index(index), predicate, depth + 1)
        if found:
            return found
    return None


def pump_events():
    """Hands the events that arrived to their listeners."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def text_at(Atspi, node, offset, boundary):
    """The text of a boundary's kind at the offset, as a screen reader asks for it of a Qt program
    (Qt answers the older call by boundary)."""
    return Atspi.Text.get_text_at_offset(node, offset, boundary)


class Keyboard:
    """Keys pressed on the display through the X test extension, as xdotool presses them. The
    AT-SPI registry's own key synthesis now and then drops a key, which the program never sees."""

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xtest = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                 ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            fail("the test cannot reach the display")

    def press(self, keysym):
        keycode = self.x11.XKeysymToKeycode(self.display, keysym)
        for down in (1, 0):
            self.xtest.XTestFakeKeyEvent(self.display, keycode, down, 0)
        self.x11.XSync(self.display, 0)

    def type(self, text):
        for character in text:  # plain letters: their keysyms are their codes
            self.press(ord(character))

    def close(self):
        self.x11.XCloseDisplay(self.display)


def check(condition, what):
    if not condition:
        fail(what)
    print("ok: " + what)


def read_program(Atspi, keyboard, program_name, script_text):
    desktop = Atspi.get_desktop(0)
    application = wait_for("the program on the bus", lambda: find(
        desktop, lambda n: n.get_role() == Atspi.Role.APPLICATION and
        program_name in (n.get_name() or "").lower(), 1))
    editor = wait_for("the script editor", lambda: find(
        application, lambda n: n.get_text_iface() is not None and
        n.get_editable_text_iface() is not None and Atspi.Text.get_character_count(n) > 0))
    text = editor.get_text_iface()
    count = Atspi.Text.get_character_count(editor)
    whole = Atspi.Text.get_text(editor, 0, count)
    check(whole.replace("\r\n", "\n") == script_text.replace("\r\n", "\n"),
          "the editor's text is the script's (%d characters)" % count)

    # The keyboard: the screen reader gives the editor the focus, then each arrow key moves the
    # caret a line down, and the line at the caret is read after each, as a screen reader reads
    # it.
    def focus_editor():
        Atspi.Component.grab_focus(editor)
        time.sleep(0.5)
        editor.clear_cache()  # the client keeps the states it heard of last
        return editor.get_state_set().contains(Atspi.StateType.FOCUSED)
    wait_for("the editor to take the focus", focus_editor)
    Atspi.Text.set_caret_offset(editor, 0)
    wait_for("the caret at the start", lambda: Atspi.Text.get_caret_offset(editor) == 0)
    lines = whole.splitlines(keepends=True)
    for number in range(1, 4):
        line_start = sum(len(line) for line in lines[:number])
        keyboard.press(KEY_DOWN)
        wait_for("the caret on line %d" % (number + 1),
                 lambda: Atspi.Text.get_caret_offset(editor) == line_start)
        read = text_at(Atspi, editor, line_start, Atspi.TextBoundaryType.LINE_START)
        check(read.content == lines[number], "after a Down key the line at the caret reads %r"
              % read.content)
    second_line = sum(len(line) for line in lines[:1])
    word = text_at(Atspi, editor, second_line, Atspi.TextBoundaryType.WORD_START)
    check(word.content.strip() == "define", "the word at line 2 reads %r" % word.content)

    # Keys typed at the caret, read back, and heard of as a screen reader hears of them.
    heard = []
    listener = Atspi.EventListener.new(
        lambda event: heard.append((event.type, event.detail1, event.any_data)))
    listener.register("object:text-changed:insert")
    caret = Atspi.Text.get_caret_offset(editor)
    keyboard.type("qm")
    wait_for("the typed keys", lambda: Atspi.Text.get_text(editor, caret, caret + 2) == "qm")
    check(Atspi.Text.get_caret_offset(editor) == caret + 2, "typed keys are in the editor")
    expected = [("object:text-changed:insert", caret, "q"),
                ("object:text-changed:insert", caret + 1, "m")]
    wait_for("the insertions to be heard", lambda: pump_events() or heard == expected, 10)
    check(heard == expected, "the insertions were heard at their offsets: %s" % heard)
    listener.deregister("object:text-changed:insert")
    Atspi.EditableText.delete_text(editor, caret, caret + 2)
    count = Atspi.Text.get_character_count(editor)

    # Text inserted through the interface, read back.
    Atspi.EditableText.insert_text(editor, second_line, "qm", 2)
    wait_for("the typed text", lambda: Atspi.Text.get_text(
        editor, second_line, second_line + 2) == "qm")
    check(Atspi.Text.get_character_count(editor) == count + 2, "inserted text is in the editor")
    Atspi.EditableText.delete_text(editor, second_line, second_line + 2)

    # The colouring of the keyword "actor" against the plain text of a name.
    actor = whole.index("actor ")
    keyword = dict(Atspi.Text.get_attribute_run(editor, actor + 1, False)[0])
    plain_at = whole.index(" ", actor) + 1
    plain = dict(Atspi.Text.get_attribute_run(editor, plain_at, False)[0])
    print("attributes of actor: %s; of the name after it: %s" % (keyword, plain))
    check("fg-color" in keyword and keyword != plain, "the keyword actor has a colouring of its own")

    # The object tree's rows.
    tree = wait_for("the object tree", lambda: find(
        application, lambda n: n.get_role() in (Atspi.Role.TREE, Atspi.Role.TREE_TABLE) and
        n.get_child_count() > 0))
    rows = [tree.get_child_at_index(k).get_name() for k in range(min(tree.get_child_count(), 8))]
    print("tree rows: %s" % rows)
    check(any(rows), "the object tree's rows have names")


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    program = os.path.abspath(sys.argv[1])
    if not os.environ.get("QM_ON_PRIVATE_BUS"):
        runner = shutil.which("dbus-run-session")
        if not runner:
            skip("dbus-run-session is not installed (package dbus)")
        environment = dict(os.environ, QM_ON_PRIVATE_BUS="1")
        environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
        sys.exit(subprocess.call([runner, "--", sys.executable, os.path.abspath(__file__),
                                  program], env=environment))
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
    except (ImportError, ValueError):
        skip("no AT-SPI client for Python (packages python3-gi, gir1.2-atspi-2.0)")

    with tempfile.TemporaryDirectory() as home:
        server, display = start_display()
        os.environ["DISPLAY"] = display
        manager = start_window_manager(home)
        launcher = start_accessibility_bus()
        script = os.path.join(home, "GAME.CON")
        with open(script, "w", newline="") as written:
            written.write(SCRIPT)
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                           XDG_STATE_HOME=os.path.join(home, "state"))
        running = subprocess.Popen([copy_program(program, home), script], env=environment)
        try:
            Atspi.init()
            keyboard = Keyboard()
            read_program(Atspi, keyboard, os.path.basename(program).lower(), SCRIPT)
            keyboard.close()
        finally:
            running.kill()
            running.wait()
            launcher.terminate()
            manager.terminate()
            # The next run may be given the same display number: this server's socket must be
            # gone before then.
            server.terminate()
            server.wait()
    print("PASSED")


if __name__ == "__main__":
    main()
