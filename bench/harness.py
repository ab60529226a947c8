#!/usr/bin/env python3
"""Measures programs on the kit against dialog, in 80x24 pseudo-terminals.

For each program, over several runs: the first complete frame (spawn until
the expected text has been drawn and the output has settled) and the bytes
written for it, keystroke to
screen update (a key written until the last byte of the answer), wake-ups
and CPU ticks over an idle spell, peak memory (VmHWM), and the exit key to
the end of the process. Then, in a run of its own for each size, a paste
into a text field: from the first byte of 64 KiB and of 1 MiB of text until
the field shows the text's end, and the exit key sent right behind the
paste until the process ends. Prints the medians side by side, and each
program's figures as a ratio of dialog's.
"""

import argparse
import fcntl
import math
import os
import select
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

COLUMNS, ROWS = 80, 24
# Output counts as settled after this long without a byte.
QUIET = 0.03
# No answer within this long is a failure, not a slow answer.
PATIENCE = 5.0
# A paste may take longer, but not for ever.
PASTE_PATIENCE = 60.0


# Pasted text: words, and an end that the field shows once all of it has
# arrived (shorter than the narrowest field measured).
PASTE_SIZES = (("64 KiB", 64 * 1024), ("1 MiB", 1024 * 1024))
PASTE_END = b"<the end>"
# What a terminal sends around a paste when the program has asked for it.
BRACKETED_PASTE_ON = b"\x1b[?2004h"
PASTE_START, PASTE_STOP = b"\x1b[200~", b"\x1b[201~"


def paste_text(size):
    words = b"pasted words "
    body = words * (size // len(words) + 1)
    return body[:size - len(PASTE_END)] + PASTE_END


class Program:
    def __init__(self, name, argv, expected, keys, exit_key, paste_setup, env=None):
        self.name = name
        self.env = env or {}
        self.argv = argv
        self.expected = expected.encode()
        self.keys = keys          # (setup bytes, list of keystrokes that change the screen)
        self.exit_key = exit_key
        # Keys that put the focus in a text field, each answered before the
        # next; None for a program left out of the pastes.
        self.paste_setup = paste_setup


class Session:
    """One run of a program on a pseudo-terminal of its own."""

    def __init__(self, argv, extra_env=None):
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", COLUMNS=str(COLUMNS),
                   LINES=str(ROWS))
        env.update(extra_env or {})
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if slave > 2:
                    os.close(slave)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(slave)
        self.pid = pid
        self.master = master
        self.output = bytearray()
        self.status = None

    def read(self, timeout):
        """Reads what comes within timeout; returns the time of the last byte, or None."""
        ready, _, _ = select.select([self.master], [], [], max(0.0, timeout))
        if not ready:
            return None
        try:
            data = os.read(self.master, 65536)
        except OSError:
            data = b""
        if not data:
            return None
        self.output += data
        return time.perf_counter()

    def settle(self, since, until_text=None):
        """Waits for the text (if any) and then for a quiet spell; returns the time of
        the last byte, or None on a timeout."""
        deadline = time.perf_counter() + PATIENCE
        last = None
        while until_text is not None and until_text not in self.output[since:]:
            left = deadline - time.perf_counter()
            if left <= 0:
                return None
            got = self.read(left)
            if got is not None:
                last = got
        while True:
            got = self.read(QUIET)
            if got is None:
                return last
            last = got
            if time.perf_counter() > deadline:
                return None

    def write(self, data):
        os.write(self.master, data)

    def paste(self, text, patience):
        """Sends the text as a terminal pastes it, bracketed if the program has asked
        for that, reading the output meanwhile: a program that cannot write stops
        reading. Returns False if the program stopped taking it."""
        if BRACKETED_PASTE_ON in self.output:
            text = PASTE_START + text + PASTE_STOP
        deadline = time.perf_counter() + patience
        sent = 0
        os.set_blocking(self.master, False)
        try:
            while sent < len(text):
                left = deadline - time.perf_counter()
                readable, writable, _ = select.select([self.master], [self.master], [],
                                                      max(0.0, left))
                if not readable and not writable:
                    return False
                if readable:
                    try:
                        self.output += os.read(self.master, 65536)
                    except OSError:
                        pass
                if writable:
                    try:
                        sent += os.write(self.master, text[sent:sent + 65536])
                    except BlockingIOError:
                        pass
            return True
        finally:
            os.set_blocking(self.master, True)

    def wait_for(self, text, since, patience):
        """Reads until the text shows after since; returns the time it did, or None."""
        deadline = time.perf_counter() + patience
        # Only the bytes after the last look can complete the text.
        look = since
        while text not in self.output[look:]:
            left = deadline - time.perf_counter()
            if left <= 0:
                return None
            look = max(since, len(self.output) - len(text) + 1)
            self.read(left)
        return time.perf_counter()

    def wait_exit(self, patience=PATIENCE):
        """Drains output until the process ends; returns the time it ended, or None."""
        deadline = time.perf_counter() + patience
        while time.perf_counter() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = status
                return time.perf_counter()
            self.read(0.001)
        return None

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except OSError:
                pass
        os.close(self.master)


def task_figures(pid):
    """Sums over the process's threads: (wake-ups, CPU ticks)."""
    wakeups = ticks = 0
    tasks = f"/proc/{pid}/task"
    for task in os.listdir(tasks):
        try:
            with open(f"{tasks}/{task}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])  # utime, stime
            with open(f"{tasks}/{task}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        wakeups += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return wakeups, ticks


def peak_memory(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


FIGURES = ("first frame (ms)", "first screen (bytes)", "keystroke (ms)", "idle wake-ups", "idle CPU ticks",
           "peak memory (MiB)", "exit (ms)") + tuple(
    figure for label, _ in PASTE_SIZES
    for figure in (f"paste {label} (ms)", f"exit after {label} paste (ms)"))


def measure_run(program, idle, figures):
    """One run of the program; adds its figures to the lists in figures."""
    session = Session(program.argv, program.env)
    try:
        drawn = session.settle(0, program.expected)
        if drawn is None:
            raise RuntimeError(f"{program.name}: never showed {program.expected!r}")
        figures["first frame (ms)"].append((drawn - session.start) * 1000)
        figures["first screen (bytes)"].append(len(session.output))

        if idle > 0:
            before = task_figures(session.pid)
            time.sleep(idle)
            after = task_figures(session.pid)
            figures["idle wake-ups"].append(after[0] - before[0])
            figures["idle CPU ticks"].append(after[1] - before[1])

        setup, strokes = program.keys
        if setup:
            session.write(setup)
            session.settle(len(session.output))
        for stroke in strokes:
            mark = len(session.output)
            sent = time.perf_counter()
            session.write(stroke)
            answered = session.settle(mark)
            if answered is None:
                raise RuntimeError(f"{program.name}: no answer to {stroke!r}")
            figures["keystroke (ms)"].append((answered - sent) * 1000)

        figures["peak memory (MiB)"].append(peak_memory(session.pid))
        sent = time.perf_counter()
        session.write(program.exit_key)
        ended = session.wait_exit()
        if ended is None:
            raise RuntimeError(f"{program.name}: did not end after {program.exit_key!r}")
        figures["exit (ms)"].append((ended - sent) * 1000)
    finally:
        session.close()


def measure_paste(program, label, size, figures):
    """One run that pastes size bytes into a text field, then pastes them again
    with the exit key right behind."""
    session = Session(program.argv, program.env)
    try:
        if session.settle(0, program.expected) is None:
            raise RuntimeError(f"{program.name}: never showed {program.expected!r}")
        for key in program.paste_setup:
            session.write(key)
            session.settle(len(session.output))

        mark = len(session.output)
        sent = time.perf_counter()
        shown = None
        if session.paste(paste_text(size), PASTE_PATIENCE):
            shown = session.wait_for(PASTE_END, mark, PASTE_PATIENCE - (time.perf_counter() - sent))
        if shown is None:
            raise RuntimeError(f"{program.name}: the {label} paste never showed its end")
        figures[f"paste {label} (ms)"].append((shown - sent) * 1000)
        session.settle(len(session.output))

        if not session.paste(paste_text(size), PASTE_PATIENCE):
            raise RuntimeError(f"{program.name}: stopped taking the {label} paste")
        sent = time.perf_counter()
        session.write(program.exit_key)
        ended = session.wait_exit(PASTE_PATIENCE)
        if ended is None:
            raise RuntimeError(f"{program.name}: did not end after a {label} paste")
        figures[f"exit after {label} paste (ms)"].append((ended - sent) * 1000)
    finally:
        session.close()


def medians(figures):
    return {name: statistics.median(values) if values else float("nan")
            for name, values in figures.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kitdemo", required=True)
    parser.add_argument("--trellwick")
    parser.add_argument("--dialog", default="dialog")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--idle", type=float, default=3.0, help="seconds of idle to watch")
    parser.add_argument("--build", default="", help="how the programs were built, for the report")
    parser.add_argument("--no-paste", dest="paste", action="store_false",
                        help="leave out the pastes")
    arguments = parser.parse_args()

    letters = [bytes([c]) for c in b"abcdefghijklmnopqrst"]
    programs = [
        # An input box: something to draw, to type into and to leave with Esc.
        # It draws its whole field again for every byte, so that a paste of
        # 16 KiB already takes minutes: it takes no part in the pastes.
        Program("dialog", [arguments.dialog, "--inputbox", "Your name", "10", "40"], "Your name",
                (b"", letters), b"\x1b", None),
        Program("kitdemo", [arguments.kitdemo], "Kit demo", (b"\t", letters), b"\x1bw",
                [b"\t"]),
    ]
    home = None
    if arguments.trellwick and os.path.exists(arguments.trellwick):
        # Tab moves the focus between the welcome page's buttons; Tab, Enter
        # there goes to the project page, whose first field Tab then takes. A
        # home of its own, should the wizard write anything there.
        home = tempfile.TemporaryDirectory(prefix="trellwick-bench-")
        programs.append(Program("trellwick", [arguments.trellwick], "Trellwick",
                                (b"", [b"\t"] * 20), b"\x1bw", [b"\t", b"\r", b"\t"],
                                {"HOME": home.name}))

    # The programs take turns, run by run, so that whatever else the
    # machine is doing meanwhile weighs on all of them alike.
    print(f"measuring {', '.join(p.name for p in programs)} ({arguments.runs} runs each)...",
          file=sys.stderr)
    figures = {program.name: {name: [] for name in FIGURES} for program in programs}
    for run in range(arguments.runs):
        for program in programs:
            measure_run(program, arguments.idle, figures[program.name])
            if arguments.paste and program.paste_setup is not None:
                for label, size in PASTE_SIZES:
                    measure_paste(program, label, size, figures[program.name])
    results = {name: medians(values) for name, values in figures.items()}

    if arguments.build:
        print(f"built: {arguments.build}")
    print(f"{arguments.runs} runs each, {COLUMNS}x{ROWS}, idle watched for {arguments.idle:g} s")
    base = results["dialog"]
    width = max(len(figure) for figure in FIGURES) + 2
    header = f"{'median':{width}}" + "".join(
        f"{name:>12}" + ("" if name == "dialog" else f"{'ratio':>8}") for name in results)
    print(header)
    for figure in base:
        line = f"{figure:{width}}"
        for name, values in results.items():
            # A figure a program was not measured for (dialog's pastes).
            line += f"{'-':>12}" if math.isnan(values[figure]) else f"{values[figure]:12.2f}"
            if name != "dialog":
                known = base[figure] and not math.isnan(base[figure])
                line += f"{values[figure] / base[figure]:8.2f}" if known else f"{'-':>8}"
        print(line)


if __name__ == "__main__":
    main()
