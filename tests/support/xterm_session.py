"""A real xterm on a private Xvfb server, for the tests and the measures that need to see what
a terminal draws: start it on a command, type keys into it, and capture its window's pixels.

xterm runs with DejaVu Sans Mono at 12 points on a 100 dpi screen (cells of 10x20 pixels),
80x25, without a border, at the screen's top left; what it shows is read back as RGB with
ImageMagick's import. Debian: xvfb, xterm, x11-utils, xdotool, imagemagick, fonts-dejavu-core.
"""

import os
import shutil
import subprocess
import tempfile
import time

TOOLS = ("Xvfb", "xterm", "xdotool", "import")
COLUMNS, ROWS = 80, 25


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


class Picture:
    """An RGB picture: width, height and the bytes of its pixels, row by row."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def rgb(self, x, y):
        at = 3 * (y * self.width + x)
        return self.data[at], self.data[at + 1], self.data[at + 2]


def read_ppm(data):
    """A binary PPM (P6, 8-bit) as a Picture."""
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at : at + 1].isspace():
            at += 1
        if data[at : at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    at += 1
    return Picture(width, height, data[at : at + 3 * width * height])


def read_picture(path):
    """Any picture ImageMagick reads (a PNG, say) as RGB."""
    return read_ppm(subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                                   capture_output=True).stdout)


class XtermSession:
    """xterm on its own Xvfb, running `command` with `environment` added to this one's (given
    through env(1), since xterm sets TERM and drops COLORTERM)."""

    def __init__(self, command, environment=None, xterm_options=(), size=(COLUMNS, ROWS)):
        self.columns, self.rows = size
        self._folder = tempfile.mkdtemp(prefix="syllogrid-xterm-")
        read_end, write_end = os.pipe()
        # -noreset: a server that resets when its last client leaves drops the connections
        # that arrive meanwhile, so xterm, starting while xdotool looks for its window, could
        # find no display.
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-dpi", "100",
             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            self._xvfb.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        env = dict(os.environ)
        env.pop("TMUX", None)
        env.pop("STY", None)
        env["DISPLAY"] = self.display
        settings = ["%s=%s" % item for item in (environment or {}).items()]
        arguments = ["xterm", "-fa", "DejaVu Sans Mono", "-fs", "12",
                     "-geometry", "%dx%d+0+0" % size, "-bw", "0",
                     "-xrm", "XTerm*internalBorder: 0", "-xrm", "XTerm*scrollBar: false",
                     *xterm_options, "-e", "env", *settings, *command]
        self._env = env
        self._xterm = subprocess.Popen(arguments, env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        self._window = None
        deadline = time.monotonic() + 30
        while self._window is None and time.monotonic() < deadline:
            found = self._run(["xdotool", "search", "--pid", str(self._xterm.pid)]).split()
            if found:
                self._window = found[-1]
            else:
                time.sleep(0.05)
        if self._window is None:
            self.close()
            raise RuntimeError("xterm did not open its window")
        self._run(["xdotool", "windowfocus", "--sync", self._window])

    def _run(self, arguments):
        return subprocess.run(arguments, env=self._env, capture_output=True, check=False,
                              text=True).stdout

    @property
    def width(self):
        return self.columns * 10

    @property
    def height(self):
        return self.rows * 20

    def running(self):
        return self._xterm.poll() is None

    def type(self, text):
        """Types the characters of `text`, as keys on the keyboard."""
        if text:
            self._run(["xdotool", "type", "--delay", "30", "--", text])

    def capture(self):
        """The window's pixels."""
        data = subprocess.run(
            ["import", "-display", self.display, "-window", "root", "-crop",
             "%dx%d+0+0" % (self.width, self.height), "-depth", "8", "ppm:-"],
            env=self._env, capture_output=True, check=True).stdout
        return read_ppm(data)

    def settled(self, seconds=5.0, quiet=0.3):
        """The window's pixels once they have stayed the same for `quiet` seconds."""
        last = self.capture()
        since = time.monotonic()
        deadline = since + seconds
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.capture()
            if now.data != last.data:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
        return last

    def close(self):
        for process in (self._xterm, self._xvfb):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self._folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
