#!/usr/bin/env python3
"""Times Marudin's real window through the screen, under Xvfb (or on a display given), on the
generated million-line pair (or a pair given):

- the start, from the program's launch until its main window is mapped, and until the whole
  window is painted as it stays, with the CPU time the process took until then; against a bare
  Qt window of the same size that draws text and a line edit (BUILD/bench/bare_window);
- a click on "Ingilizce - Elfce" with the lookup window hidden, then "a" typed, until the result
  list's first rows are drawn, and until the meaning box shows the first result's meaning;
- one keystroke ("b" after "a") until the new list is drawn and its meaning shown; against a
  key typed into the bare window's line edit until it is drawn;
- the CPU time of BackSpace back to "a", until the program is idle again.

The input goes in through the XTEST extension as a person's would; "drawn" means the pixels read
back from the X server are those the same state showed when left to settle.

    bench/through_the_screen.py [--build BUILD] [--dir FOLDER] [--runs N] [--display NAME]

BUILD is a build with MARUDIN_BENCH=ON (default build-bench); without FOLDER the pair is written
to a temporary one by BUILD/bench/write_pair. With --display the programs run on that X display
(which must have no reparenting window manager) instead of a fresh Xvfb. Needs Xvfb, xdotool and
the X11 and XTEST libraries; not part of the tests.
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Where the controls are in their windows, as forms/layout.h designs them.
MAIN_BUTTON1 = (5 + 89 // 2, 31 + 35 // 2)
LIST_REGION = (8 + 3, 67 + 3, 113 - 6, 60)  # x, y, width, height: the result list's first rows
MEANING_REGION = (8 + 3, 225 + 3, 233 - 6, 21 - 6)  # the meaning box's text
BARE_EDIT = (13 + 21 // 2, 64 + 21 // 2)  # the middle of the bare window's line edit
BARE_EDIT_REGION = (13 + 3, 64 + 3, 121 - 6, 21 - 6)
SCREEN = "1280x1024x24"


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class Display:
    """The few Xlib and XTEST calls this needs, through ctypes."""

    ZPIXMAP = 2
    ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)

    def __init__(self, name):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.d = self.x.XOpenDisplay(name.encode())
        if not self.d:
            raise RuntimeError("cannot open display " + name)
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.root = self.x.XDefaultRootWindow(self.d)
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetSubImage.restype = ctypes.POINTER(XImage)
        self.x.XGetSubImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                        ctypes.c_ulong, ctypes.c_int, ctypes.POINTER(XImage),
                                        ctypes.c_int, ctypes.c_int]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                        ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                        ctypes.POINTER(ctypes.c_uint),
                                        ctypes.POINTER(ctypes.c_uint),
                                        ctypes.POINTER(ctypes.c_uint),
                                        ctypes.POINTER(ctypes.c_uint)]
        self.images = {}  # an image for each region read, reused for its next reads

    SUBSTRUCTURE_NOTIFY = 1 << 19
    MAP_NOTIFY = 19

    def watch_maps(self):
        """From now on, every top-level window's mapping is reported to map_of_size."""
        self.x.XSelectInput(self.d, self.root, self.SUBSTRUCTURE_NOTIFY)
        self.x.XSync(self.d, 0)
        self.drop_events()

    def drop_events(self):
        event = (ctypes.c_long * 24)()
        while self.x.XPending(self.d):
            self.x.XNextEvent(self.d, event)

    def map_of_size(self, width, height, timeout=20.0):
        """Waits until a top-level window of that size is mapped; the time it was seen and the
        window's rectangle on the screen, or None."""
        event = (ctypes.c_long * 24)()
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            if not self.x.XPending(self.d):
                time.sleep(0.0002)
                continue
            self.x.XNextEvent(self.d, event)
            seen = time.perf_counter()
            # XMapEvent: type, serial, send_event, display, event, window, ...
            if ctypes.c_int.from_buffer(event).value != self.MAP_NOTIFY:
                continue
            root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
            w, h, border, depth = (ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(),
                                   ctypes.c_uint())
            if self.x.XGetGeometry(self.d, event[5], ctypes.byref(root), ctypes.byref(x),
                                   ctypes.byref(y), ctypes.byref(w), ctypes.byref(h),
                                   ctypes.byref(border), ctypes.byref(depth)) and \
                    (w.value, h.value) == (width, height):
                return seen, (x.value, y.value, w.value, h.value)
        return None

    def region_pixels(self, region):
        """The pixels of the screen's rectangle `region`, as bytes."""
        x, y, w, h = region
        image = self.images.get(region)
        if image is None:
            image = self.x.XGetImage(self.d, self.root, x, y, w, h, self.ALL_PLANES,
                                     self.ZPIXMAP)
            self.images[region] = image
        else:
            self.x.XGetSubImage(self.d, self.root, x, y, w, h, self.ALL_PLANES, self.ZPIXMAP,
                                image, 0, 0)
        img = image.contents
        return ctypes.string_at(img.data, img.bytes_per_line * img.height)

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        self.xtst.XTestFakeButtonEvent(self.d, 1, True, 0)
        self.xtst.XTestFakeButtonEvent(self.d, 1, False, 0)

    def key(self, keysym):
        code = self.x.XKeysymToKeycode(self.d, keysym)
        self.xtst.XTestFakeKeyEvent(self.d, code, True, 0)
        self.xtst.XTestFakeKeyEvent(self.d, code, False, 0)

    def flush(self):
        self.x.XFlush(self.d)


XK_A, XK_B, XK_BACKSPACE, XK_ESCAPE = 0x61, 0x62, 0xFF08, 0xFF1B


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True,
                          text=True).stdout


def window_place(window):
    """The client area's top left corner on the screen."""
    out = xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"])


def lookup_window(pid, main):
    """The program's other top-level window on screen; not the toolkit's screen-sized helper."""
    deadline = time.time() + 10
    while time.time() < deadline:
        for window in xdotool("search", "--onlyvisible", "--pid", str(pid), "").split():
            out = xdotool("getwindowgeometry", "--shell", window)
            values = dict(line.split("=", 1) for line in out.split())
            if window != main and int(values["WIDTH"]) < int(SCREEN.split("x")[0]):
                return window
        time.sleep(0.05)
    raise RuntimeError("the lookup window did not show")


def wait_for(display, region, pixels, timeout=10.0):
    """Polls the screen until `region` shows `pixels`; the seconds it took, or None."""
    start = time.perf_counter()
    while time.perf_counter() - start < timeout:
        if display.region_pixels(region) == pixels:
            return time.perf_counter() - start
    return None


def settled(display, region, quiet=0.5):
    """The region's pixels once they have not changed for `quiet` seconds."""
    last = display.region_pixels(region)
    since = time.perf_counter()
    while time.perf_counter() - since < quiet:
        time.sleep(0.02)
        now = display.region_pixels(region)
        if now != last:
            last, since = now, time.perf_counter()
    return last


# The main window's client size, as forms/layout.h designs it.
MAIN_SIZE = (398, 146)


def cpu_seconds(pid):
    """The CPU time all the threads of process `pid` have taken so far, from the scheduler's
    own nanosecond count."""
    total = 0
    task = "/proc/%d/task" % pid
    for thread in os.listdir(task):
        try:
            with open(os.path.join(task, thread, "schedstat")) as stat:
                total += int(stat.read().split()[0])
        except OSError:
            pass  # a thread that has just ended
    return total / 1e9


class Start:
    """One program's start: until mapped, until painted as it stays, and the CPU time until
    painted."""

    def __init__(self, command, env, cwd):
        self.command, self.env, self.cwd = command, env, cwd
        self.picture = None  # the settled window's pixels, once seen
        self.mapped, self.painted, self.cpu = [], [], []

    def run(self, display):
        display.drop_events()
        start = time.perf_counter()
        program = subprocess.Popen(self.command, env=self.env, cwd=self.cwd)
        try:
            seen = display.map_of_size(*MAIN_SIZE)
            if seen is None:
                raise RuntimeError("no window of the main window's size was mapped by " +
                                   self.command[0])
            mapped, rectangle = seen
            if self.picture is None:  # the first start, untimed, shows how the window settles
                self.picture = settled(display, rectangle, 1.0)
                return
            painted = wait_for(display, rectangle, self.picture, 20.0)
            cpu = cpu_seconds(program.pid)
            if painted is None:
                raise RuntimeError("the window of %s was never painted as it settles" %
                                   self.command[0])
            self.mapped.append(mapped - start)
            self.painted.append(time.perf_counter() - start)
            self.cpu.append(cpu)
        finally:
            program.terminate()
            program.wait()


def report(name, seconds, goal_ms=None):
    ms = [s * 1e3 for s in seconds]
    median = statistics.median(ms)
    goal = "" if goal_ms is None else "  goal <= %g ms  %s" % (
        goal_ms, "met" if median <= goal_ms else "NOT MET")
    print("%-34s median %7.1f ms  (min %.1f, max %.1f, spread %.0f%%, n=%d)%s" %
          (name, median, min(ms), max(ms), (max(ms) - min(ms)) / median * 100, len(ms), goal))


def report_ratio(name, seconds, yardstick, goal):
    ratio = statistics.median(seconds) / statistics.median(yardstick)
    print("%-34s %.2f x the bare window's  goal <= %g x  %s" %
          (name, ratio, goal, "met" if ratio <= goal else "NOT MET"))


def wait_for_all(display, states, start, timeout=10.0):
    """Polls until every (region, pixels) of `states` shows; the seconds from `start` (a
    perf_counter time) until each one first did, in order, or None."""
    seen = [None] * len(states)
    while time.perf_counter() - start < timeout:
        for i, (region, pixels) in enumerate(states):
            if seen[i] is None and display.region_pixels(region) == pixels:
                seen[i] = time.perf_counter() - start
        if None not in seen:
            return seen
    return None


def time_bare_keys(display, bare, env, cwd, runs):
    """Seconds from a key typed into the bare window's line edit until it is drawn, `runs`
    times."""
    display.drop_events()
    program = subprocess.Popen([bare], env=env, cwd=cwd)
    try:
        seen = display.map_of_size(*MAIN_SIZE)
        if seen is None:
            raise RuntimeError("the bare window was not mapped")
        x, y, _, _ = seen[1]
        region = (x + BARE_EDIT_REGION[0], y + BARE_EDIT_REGION[1], BARE_EDIT_REGION[2],
                  BARE_EDIT_REGION[3])
        display.click(x + BARE_EDIT[0], y + BARE_EDIT[1])
        display.flush()
        empty = settled(display, region)
        display.key(XK_A)
        display.flush()
        typed = settled(display, region)
        if typed == empty:
            raise RuntimeError("typing into the bare window's line edit showed nothing")
        keys = []
        for _ in range(runs):
            display.key(XK_BACKSPACE)
            display.flush()
            if wait_for(display, region, empty) is None:
                raise RuntimeError("the bare line edit did not empty")
            settled(display, region, 0.3)
            start = time.perf_counter()
            display.key(XK_A)
            display.flush()
            if wait_for(display, region, typed) is None:
                raise RuntimeError("the key typed into the bare line edit never showed")
            keys.append(time.perf_counter() - start)
        return keys
    finally:
        program.terminate()
        program.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-bench")
    parser.add_argument("--dir")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--display", help="an X display to run on instead of a fresh Xvfb")
    args = parser.parse_args()
    marudin = os.path.abspath(os.path.join(args.build, "qt", "marudin"))
    bare = os.path.abspath(os.path.join(args.build, "bench", "bare_window"))
    temp = tempfile.mkdtemp(prefix="marudin-screen-")
    folder = args.dir
    if folder is None:
        folder = os.path.join(temp, "pair")
        subprocess.run([os.path.join(args.build, "bench", "write_pair"), folder], check=True)
    folder = os.path.abspath(folder)
    home = os.path.join(temp, "home")  # the window's position file goes there, not the user's
    os.makedirs(home)
    here = os.path.dirname(os.path.abspath(__file__))
    if not os.path.exists(os.path.join(folder, "fn0001.bmp")):
        shutil.copy(os.path.join(here, "..", "sample", "fn0001.bmp"), folder)

    xvfb = None
    if args.display is None:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", SCREEN, "-nolisten",
                                 "tcp"], stdout=subprocess.PIPE)
        display_name = ":" + xvfb.stdout.readline().decode().strip()
    else:
        display_name = args.display
    env = dict(os.environ, DISPLAY=display_name, HOME=home, XDG_CONFIG_HOME=home,
               QT_QPA_PLATFORM="xcb")
    # A session bus, as a desktop has: without one, the first program to look for it (for
    # accessibility, say) would start one of its own and pay for it in its start.
    bus = None
    if shutil.which("dbus-daemon"):
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                               stdout=subprocess.PIPE, env=env)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
    os.environ["DISPLAY"] = display_name
    app = None
    try:
        display = Display(display_name)
        # The start, alternately bare and Marudin's, so that both meet the same machine.
        display.watch_maps()
        bare_start = Start([bare], env, folder)
        marudin_start = Start([marudin, folder], env, folder)
        for _ in range(args.runs + 1):  # the first of each untimed
            bare_start.run(display)
            marudin_start.run(display)

        bare_keys = time_bare_keys(display, bare, env, folder, args.runs)

        app = subprocess.Popen([marudin, folder], env=env, cwd=folder)
        main_window = xdotool("search", "--sync", "--onlyvisible", "--pid", str(app.pid),
                              "--name", "^Marudin$").split()[0]
        time.sleep(1)
        mx, my = window_place(main_window)
        button = (mx + MAIN_BUTTON1[0], my + MAIN_BUTTON1[1])

        # Once untimed, to see where the lookup window goes and what its states look like.
        display.click(*button)
        display.flush()
        lookup = lookup_window(app.pid, main_window)
        time.sleep(3)  # the pair's load
        lx, ly = window_place(lookup)
        region = (lx + LIST_REGION[0], ly + LIST_REGION[1], LIST_REGION[2], LIST_REGION[3])
        meaning = (lx + MEANING_REGION[0], ly + MEANING_REGION[1], MEANING_REGION[2],
                   MEANING_REGION[3])
        display.key(XK_A)
        display.flush()
        after_a = settled(display, region)
        meaning_a = settled(display, meaning)
        display.key(XK_B)
        display.flush()
        after_ab = settled(display, region)
        meaning_ab = settled(display, meaning)
        if after_a == after_ab:
            raise RuntimeError("typing showed no change in the result list")

        click_list, click_meaning = [], []
        for _ in range(args.runs):
            display.key(XK_ESCAPE)  # put away, as after the program starts
            display.flush()
            settled(display, region, 0.3)
            start = time.perf_counter()
            display.click(*button)
            display.key(XK_A)
            display.flush()
            took = wait_for_all(display, [(region, after_a), (meaning, meaning_a)], start)
            if took is None:
                raise RuntimeError("the results of the click never showed")
            click_list.append(took[0])
            click_meaning.append(took[1])

        keys, key_meanings, backspace_cpu = [], [], []
        for _ in range(args.runs):
            settled(display, region, 0.3)
            start = time.perf_counter()
            display.key(XK_B)
            display.flush()
            took = wait_for_all(display, [(region, after_ab), (meaning, meaning_ab)], start)
            if took is None:
                raise RuntimeError("the keystroke's results never showed")
            keys.append(took[0])
            key_meanings.append(took[1])
            # BackSpace back to "a" lays out its long list again: its CPU time, with the work
            # that follows the drawing until the program is idle.
            cpu_before = cpu_seconds(app.pid)
            display.key(XK_BACKSPACE)
            display.flush()
            if wait_for(display, region, after_a) is None:
                raise RuntimeError("the list did not go back after the deletion")
            settled(display, region, 0.3)
            backspace_cpu.append(cpu_seconds(app.pid) - cpu_before)

        report("start until mapped, bare window", bare_start.mapped)
        report("start until mapped, Marudin", marudin_start.mapped)
        report("start until painted, bare window", bare_start.painted)
        report("start until painted, Marudin", marudin_start.painted)
        report("CPU until painted, bare window", bare_start.cpu)
        report("CPU until painted, Marudin", marudin_start.cpu)
        report_ratio("start until painted", marudin_start.painted, bare_start.painted, 1.1)
        report_ratio("CPU until painted", marudin_start.cpu, bare_start.cpu, 1.1)
        report("click to results (\"a\")", click_list)
        report("click to meaning shown (\"a\")", click_meaning)
        report("key in the bare line edit", bare_keys)
        report("keystroke to results (\"b\")", keys)
        report("keystroke to meaning shown (\"b\")", key_meanings)
        report_ratio("keystroke to results", keys, bare_keys, 2)
        report("BackSpace back to \"a\", CPU", backspace_cpu, 10)
    finally:
        if app is not None:
            app.terminate()
            app.wait()
        if bus is not None:
            bus.terminate()
            bus.wait()
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(temp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
