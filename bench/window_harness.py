#!/usr/bin/env python3
"""Measures the wizard in a window against other dialog programs, on an X
server of its own (Xvfb, no window manager).

For each program, over several runs: the first complete frame (spawn until
its window's pixels have settled with something drawn), the CPU time it
took to get there (the time its threads ran), peak memory
(VmHWM), wake-ups over an idle spell (context switches of all its threads),
and, for programs that answer keys visibly, key to repaint (a key pressed
through XTEST until the window's pixels change). The window's pixels are
read with XGetImage through Xlib, every millisecond or so: the harness
polls; the programs do not.

Beside the peers: the floors, one line of text in a window with SDL2, cairo
and Pango (what the kit's window display is built on) and with Xlib alone;
and a window of the kit with a list of 100 000 items beside the same window
with 6. The programs take turns run by run, so that a spell of load on the
machine falls on all of them alike.
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# The window's pixels count as settled after this long unchanged.
QUIET = 0.05
PATIENCE = 10.0
KEY_PATIENCE = 1.0


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


class X:
    """The few Xlib calls the harness needs."""

    def __init__(self, display):
        self.lib = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.tst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                             ctypes.POINTER(WindowAttributes)]
        lib.XGetImage.restype = ctypes.POINTER(XImage)
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XKeysymToKeycode.restype = ctypes.c_ubyte
        lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XSetErrorHandler.restype = ctypes.c_void_p
        self.tst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                               ctypes.c_ulong]
        # Windows that go while being looked at are not errors here.
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda d, e: 0)
        lib.XSetErrorHandler(self._handler)
        self.display = lib.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open display " + display)
        self.root = lib.XDefaultRootWindow(self.display)

    def viewable_toplevels(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self.lib.XQueryTree(self.display, self.root, ctypes.byref(root),
                                   ctypes.byref(parent), ctypes.byref(children),
                                   ctypes.byref(count)):
            return []
        windows = [children[i] for i in range(count.value)]
        if children:
            self.lib.XFree(children)
        shown = []
        for window in windows:
            attributes = WindowAttributes()
            if (self.lib.XGetWindowAttributes(self.display, window, ctypes.byref(attributes))
                    and attributes.map_state == 2 and attributes.width > 1):
                shown.append((window, attributes.width, attributes.height))
        return shown

    def pixels(self, window, width, height):
        image = self.lib.XGetImage(self.display, window, 0, 0, width, height, 0xffffffff, 2)
        if not image:
            return None
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        # XDestroyImage is a macro: call the image's own destroy function.
        self.lib.XFree(image.contents.data)
        self.lib.XFree(image)
        return data

    def key(self, keysym):
        code = self.lib.XKeysymToKeycode(self.display, keysym)
        self.tst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.tst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.lib.XSync(self.display, 0)


XK_TAB = 0xff09


def drawn(data):
    """Something is drawn: more than one colour in the window (a pixel
    unlike the first; one line of text is enough)."""
    return data is not None and data != data[:4] * (len(data) // 4)


def threads_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def cpu_ms(pid):
    """The time its threads ran so far (the scheduler's, in nanoseconds,
    finer than the clock ticks of /proc/PID/stat)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except FileNotFoundError:
            pass
    return total / 1e6


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class Program:
    def __init__(self, name, argv, env=None, answers_keys=False):
        self.name = name
        self.argv = argv
        self.env = env or {}
        self.answers_keys = answers_keys


def run_once(x, display, program, idle):
    before = {w for w, _, _ in x.viewable_toplevels()}
    env = dict(os.environ, DISPLAY=display, **program.env)
    start = time.perf_counter()
    process = subprocess.Popen(program.argv, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    figures = {}
    try:
        # The first complete frame: the window's pixels as they settle, and
        # when they first looked like that.
        window = None
        last, last_change = None, None
        while time.perf_counter() - start < PATIENCE:
            now = time.perf_counter()
            if window is None:
                new = [t for t in x.viewable_toplevels() if t[0] not in before]
                if new:
                    window = new[0]
            if window is not None:
                data = x.pixels(*window)
                if data != last:
                    last, last_change = data, now
                elif drawn(last) and now - last_change >= QUIET:
                    break
            time.sleep(0.001)
        else:
            raise RuntimeError(f"{program.name}: no settled window within {PATIENCE} s")
        figures["first frame (ms)"] = (last_change - start) * 1000
        # What it took to get there: nothing runs once the pixels settle.
        figures["CPU to first frame (ms)"] = cpu_ms(process.pid)

        # Idle: nothing changes, so nothing should run.
        switches = threads_switches(process.pid)
        time.sleep(idle)
        figures[f"wake-ups in {idle:g} s idle"] = threads_switches(process.pid) - switches

        if program.answers_keys:
            # Tab moves the focus, which shows. A program whose window has
            # not taken the keyboard (there is no window manager to give it)
            # does not answer: no figure.
            latencies = []
            for _ in range(10):
                shown = x.pixels(*window)
                sent = time.perf_counter()
                x.key(XK_TAB)
                while time.perf_counter() - sent < KEY_PATIENCE:
                    if x.pixels(*window) != shown:
                        latencies.append((time.perf_counter() - sent) * 1000)
                        break
                else:
                    break
                time.sleep(0.05)
            if len(latencies) == 10:
                figures["key to repaint (ms)"] = statistics.median(latencies)
        figures["peak memory (MiB)"] = peak_kib(process.pid) / 1024
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return figures


def start_server():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    return server, ":" + number


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--trellwick", required=True)
    parser.add_argument("--list-window", help="the kit's list window program (list_window)")
    parser.add_argument("--sdl-floor", help="the SDL2 + cairo + Pango floor program")
    parser.add_argument("--xlib-floor", help="the Xlib floor program")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=3.0)
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="window-bench-")
    programs = [Program("trellwick (window)", [args.trellwick],
                        {"HOME": home, "TRELLWICK_DISPLAY": "window"}, answers_keys=True)]
    text = "Welcome to Trellwick: this wizard will guide you through the generation of code"
    window = {"TRELLWICK_DISPLAY": "window"}
    if args.list_window:
        programs.append(Program("list of 6", [args.list_window, "6"], window))
        programs.append(Program("list of 100000", [args.list_window, "100000"], window))
    if args.sdl_floor:
        programs.append(Program("SDL2+cairo+Pango", [args.sdl_floor]))
    if args.xlib_floor:
        programs.append(Program("Xlib", [args.xlib_floor]))
    if shutil.which("xmessage"):
        programs.append(Program("xmessage", ["xmessage", "-buttons", "Cancel,Next", text]))
    if shutil.which("yad"):
        programs.append(Program("yad", ["yad", "--text", text], answers_keys=True))
    if shutil.which("zenity"):
        programs.append(Program("zenity", ["zenity", "--question", "--text", text],
                                answers_keys=True))

    server, display = start_server()
    try:
        x = X(display)
        runs = {program.name: [] for program in programs}
        for _ in range(args.runs):
            for program in programs:
                runs[program.name].append(run_once(x, display, program, args.idle))
        results = {}
        for name, measured in runs.items():
            keys = [k for k in measured[0] if all(k in run for run in measured)]
            results[name] = {key: statistics.median(run[key] for run in measured) for key in keys}
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(home, ignore_errors=True)

    keys = []
    for figures in results.values():
        keys += [k for k in figures if k not in keys]
    width = max(len(k) for k in keys) + 2
    print(f"Medians of {args.runs} runs on Xvfb (no window manager):")
    column = max(18, max(len(name) for name in results) + 2)
    print("".ljust(width) + "".join(name.rjust(column) for name in results))
    for key in keys:
        row = key.ljust(width)
        for figures in results.values():
            value = figures.get(key)
            row += ("-" if value is None else f"{value:.1f}").rjust(column)
        print(row)

    # How far each is from what it is measured against.
    pairs = [("trellwick (window)", "SDL2+cairo+Pango"), ("list of 100000", "list of 6")]
    for name, base in pairs:
        if name not in results or base not in results:
            continue
        ratios = [f"{key} {results[name][key] / results[base][key]:.2f}x"
                  for key in ("first frame (ms)", "CPU to first frame (ms)", "peak memory (MiB)")
                  if results[base].get(key) and key in results[name]]
        print(f"{name} / {base}: " + ", ".join(ratios))


if __name__ == "__main__":
    sys.exit(main())
