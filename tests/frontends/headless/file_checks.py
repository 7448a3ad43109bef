#!/usr/bin/env python3
"""The programs that write a file (syllogrid-snap's --png, syllogrid-handout's --output), run
as processes, each check on each program:

- descriptors: "-" and the names of open descriptors (links made as /dev/stdout and
  /dev/fd/N are, and /proc/self/fd/N) are written where the descriptor stands: into a pipe, over a file the shell
  opened with ">", after what a file opened with ">>" holds, never replacing it; a descriptor
  that is not open for writing gives one line;
- protected_files: a file its user may not write is refused with "Permission denied" and left
  as it was (run as an unprivileged user); root replaces it, keeping its mode;
- signals: 24 runs each ended by a signal while the temporary file is there (a preloaded
  library sends it at the file's fsync): each run ends by that very signal, the old file is as
  it was and no temporary file is left; a signal that was ignored at the start stays ignored;
- size_limit: past the file-size limit, one line and status 1, the old file as it was, no
  temporary file, for a named file and for standard output;
- memory: under address-space limits from where the program no longer runs at all to where
  it runs whole, every run either writes the whole file or says "out of memory" in one line
  with status 1, and leaves nothing half-written.

usage: file_checks.py CHECK INTERRUPTING_SYNC_LIBRARY SANITIZERS NAME=PROGRAM...
"""

import os
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from check_failure import Failure, expect  # noqa: E402
import own_devices  # noqa: E402

# Each program's arguments before the file's name, and after it.
ARGUMENTS = {
    "snap": (["--keys", "AK", "--scale", "2", "--png"], []),
    "handout": (["review", "--output"], []),
}
PROGRAM_NAMES = {"snap": "syllogrid-snap", "handout": "syllogrid-handout"}
# The moment a PDF was made is the only part of it that changes from one run to the next.
CREATION_DATE = re.compile(rb"/CreationDate \(D:\d{14}Z\)")


def same_output(data):
    return CREATION_DATE.sub(b"/CreationDate (D:00000000000000Z)", data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


class Program:
    def __init__(self, name, path, folder):
        self.name = name
        self.path = path
        self.folder = folder
        before, after = ARGUMENTS[name]
        self.before = before
        self.after = after
        self.reference = None

    def command(self, target):
        return [self.path, *self.before, target, *self.after]

    def run(self, target, **options):
        options.setdefault("stdin", subprocess.DEVNULL)
        options.setdefault("stdout", subprocess.PIPE)
        options.setdefault("stderr", subprocess.PIPE)
        options.setdefault("timeout", 120)
        return subprocess.run(self.command(target), **options)

    def expected(self):
        """The bytes the program writes to a regular file."""
        if self.reference is None:
            path = os.path.join(self.folder, "reference")
            result = self.run(path)
            expect(result.returncode == 0, "%s: no reference: %r" % (self.name, result.stderr))
            self.reference = same_output(read(path))
            os.unlink(path)
        return self.reference

    def one_line(self, result, what, wanted=None):
        err = result.stderr.decode(errors="replace")
        expect(err.count("\n") == 1 and err.endswith("\n"),
               "%s, %s: not one line: %r" % (self.name, what, err))
        expect(err.startswith(PROGRAM_NAMES[self.name] + ": "),
               "%s, %s: not the program's line: %r" % (self.name, what, err))
        if wanted is not None:
            expect(wanted in err, "%s, %s: %r does not say %r" % (self.name, what, err, wanted))


def leftovers(folder):
    return sorted(name for name in os.listdir(folder) if name.startswith("."))


# [SECTION] Descriptors

def check_descriptors(program, folder):
    # The names of descriptors come as links of the check's own, made as /dev/stdout,
    # /dev/stdin and /dev/fd are, so that a program that replaced what it was given could only
    # replace one of these.
    with tempfile.TemporaryDirectory(prefix="syllogrid-links-") as links_folder:
        links = own_devices.descriptor_links(links_folder)
        check_descriptors_through(program, folder, links)
        expect(sorted(os.listdir(links_folder)) == sorted(links) and
               all(os.path.islink(path) for path in links.values()),
               "%s: the descriptors' links were changed: %s" % (program.name,
                                                                 os.listdir(links_folder)))


def check_descriptors_through(program, folder, links):
    expected = program.expected()
    stdout = links["stdout"]
    fd = links["fd"]
    for target in ["-", stdout, "/proc/self/fd/1", fd + "/1"]:
        result = program.run(target)
        expect(result.returncode == 0, "%s %s into a pipe: %r" % (program.name, target,
                                                                  result.stderr))
        expect(same_output(result.stdout) == expected,
               "%s %s: the pipe got %d bytes, not the file's %d" %
               (program.name, target, len(result.stdout), len(expected)))

    shell_file = os.path.join(folder, "shell-file")
    for target in ["-", stdout, fd + "/1"]:
        # ">>": what was there stays, the output comes after it, the file is the same file.
        write(shell_file, b"HEADER\n")
        before = os.stat(shell_file)
        with open(shell_file, "ab") as out:
            result = program.run(target, stdout=out)
        expect(result.returncode == 0, "%s %s >>: %r" % (program.name, target, result.stderr))
        after = os.stat(shell_file)
        expect(after.st_ino == before.st_ino, "%s %s >>: the file was replaced" %
               (program.name, target))
        expect(same_output(read(shell_file)) == b"HEADER\n" + expected,
               "%s %s >>: the header or the output is lost" % (program.name, target))
        # ">": the file the shell emptied holds the output alone.
        with open(shell_file, "wb") as out:
            result = program.run(target, stdout=out)
        expect(result.returncode == 0 and same_output(read(shell_file)) == expected,
               "%s %s >: %r" % (program.name, target, result.stderr))

    # Another descriptor than standard output, opened for appending.
    write(shell_file, b"HEADER\n")
    descriptor = os.open(shell_file, os.O_WRONLY | os.O_APPEND)
    try:
        result = program.run("%s/%d" % (fd, descriptor), pass_fds=(descriptor,))
    finally:
        os.close(descriptor)
    expect(result.returncode == 0 and result.stdout == b"", "%s fd/N: %r" %
           (program.name, result.stderr))
    expect(same_output(read(shell_file)) == b"HEADER\n" + expected,
           "%s fd/N: the header or the output is lost" % program.name)

    # A descriptor that is not open, standard output closed, standard input (open for
    # reading only): one line, nothing else.
    for target, shell in [(fd + "/9", ""), ("-", " >&-"), (stdout, " >&-"),
                          (links["stdin"], " </dev/null")]:
        result = subprocess.run(["sh", "-c", 'exec "$@"' + shell, "sh",
                                 *program.command(target)],
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        expect(result.returncode == 1, "%s %s%s: status %d" % (program.name, target, shell,
                                                                result.returncode))
        program.one_line(result, target + shell, "Bad file descriptor")
    expect(leftovers(folder) == [], "%s: left %s" % (program.name, leftovers(folder)))
    expect(sorted(os.listdir(folder)) == ["shell-file"],
           "%s: made %s" % (program.name, os.listdir(folder)))


# [SECTION] Write-protected files

UNPRIVILEGED = 65534  # nobody


def as_unprivileged():
    os.setgroups([])
    os.setgid(UNPRIVILEGED)
    os.setuid(UNPRIVILEGED)


def check_protected_files(program, folder):
    target = os.path.join(folder, "protected")
    options = {}
    if os.geteuid() == 0:
        # The program as an unprivileged user in a folder of that user's, which it may write.
        os.chown(folder, UNPRIVILEGED, UNPRIVILEGED)
        os.chmod(folder, 0o755)
        options["preexec_fn"] = as_unprivileged
        probe = subprocess.run([program.path, "--version"], capture_output=True,
                               preexec_fn=as_unprivileged)
        if probe.returncode != 0:
            print("skipped: the unprivileged user cannot run %s" % program.path)
            return
    write(target, b"old")
    if os.geteuid() == 0:
        os.chown(target, UNPRIVILEGED, UNPRIVILEGED)
    os.chmod(target, 0o444)
    result = program.run(target, **options)
    expect(result.returncode == 1, "%s: a protected file: status %d" % (program.name,
                                                                         result.returncode))
    program.one_line(result, "a protected file", "Permission denied")
    expect(read(target) == b"old", "%s: the protected file was changed" % program.name)
    expect(stat.S_IMODE(os.stat(target).st_mode) == 0o444, "%s: its mode changed" %
           program.name)
    expect(sorted(os.listdir(folder)) == ["protected"], "%s: left %s" %
           (program.name, os.listdir(folder)))

    # Through a link, the same.
    link = os.path.join(folder, "link")
    os.symlink("protected", link)
    result = program.run(link, **options)
    expect(result.returncode == 1 and read(target) == b"old" and os.path.islink(link),
           "%s: a protected file through a link: %r" % (program.name, result.stderr))
    os.unlink(link)

    if os.geteuid() == 0:
        # Root may write any file, as with ">": replaced, the mode kept.
        result = program.run(target)
        expect(result.returncode == 0, "%s as root: %r" % (program.name, result.stderr))
        expect(same_output(read(target)) == program.expected(), "%s as root: not replaced" %
               program.name)
        expect(stat.S_IMODE(os.stat(target).st_mode) == 0o444, "%s as root: mode lost" %
               program.name)


# [SECTION] Signals

# The signals that end a program by default, a few of each kind; 24 runs go through them.
ENDING_SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1,
                  signal.SIGUSR2, signal.SIGALRM, signal.SIGPIPE, signal.SIGVTALRM,
                  signal.SIGPROF, signal.SIGXCPU, signal.SIGRTMIN, signal.SIGABRT,
                  signal.SIGPWR]
RUNS = 24


def interrupted(program, target, number, library, preexec_fn=None):
    environment = dict(os.environ, LD_PRELOAD=library, SYLLOGRID_TEST_SIGNAL=str(int(number)),
                       ASAN_OPTIONS="verify_asan_link_order=0:handle_abort=0:"
                                    "disable_coredump=1",
                       UBSAN_OPTIONS="print_stacktrace=0")

    def prepare():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        if preexec_fn:
            preexec_fn()
    return program.run(target, env=environment, preexec_fn=prepare)


def check_signals(program, folder, library):
    target = os.path.join(folder, "kept")
    for run in range(RUNS):
        number = ENDING_SIGNALS[run % len(ENDING_SIGNALS)]
        write(target, b"old")
        result = interrupted(program, target, number, library)
        name = signal.Signals(number).name if number in signal.Signals._value2member_map_ \
            else str(int(number))
        expect(result.returncode == -number,
               "%s, %s: ended with %d, not by the signal; %r" %
               (program.name, name, result.returncode, result.stderr))
        expect(read(target) == b"old", "%s, %s: the old file was changed" % (program.name, name))
        expect(leftovers(folder) == [], "%s, %s: left %s" % (program.name, name,
                                                              leftovers(folder)))
        # A new name is not made either.
        fresh = os.path.join(folder, "fresh")
        result = interrupted(program, fresh, number, library)
        expect(result.returncode == -number and not os.path.exists(fresh) and
               leftovers(folder) == [], "%s, %s: a new name: %d, left %s" %
               (program.name, name, result.returncode, os.listdir(folder)))

    # Ignored by whoever started the program (nohup), a hang-up stays ignored: the file is
    # written whole.
    write(target, b"old")
    result = interrupted(program, target, signal.SIGHUP, library,
                         preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
    expect(result.returncode == 0, "%s: an ignored SIGHUP ended it: %d %r" %
           (program.name, result.returncode, result.stderr))
    expect(same_output(read(target)) == program.expected(), "%s: under nohup, not written" %
           program.name)
    expect(leftovers(folder) == [], "%s: under nohup, left %s" % (program.name,
                                                                  leftovers(folder)))


# [SECTION] The file-size limit

def small_file_limit():
    resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024))


def check_size_limit(program, folder):
    target = os.path.join(folder, "kept")
    write(target, b"old")
    result = program.run(target, preexec_fn=small_file_limit)
    expect(result.returncode == 1, "%s: at the limit, status %d" % (program.name,
                                                                     result.returncode))
    program.one_line(result, "the file-size limit", "File too large")
    expect(read(target) == b"old", "%s: the old file was changed" % program.name)
    expect(sorted(os.listdir(folder)) == ["kept"], "%s: left %s" % (program.name,
                                                                    os.listdir(folder)))
    # Standard output redirected to a file: the same line, and no signal.
    with open(os.path.join(folder, "out"), "wb") as out:
        result = program.run("-", stdout=out, preexec_fn=small_file_limit)
    expect(result.returncode == 1, "%s: - at the limit, status %d" % (program.name,
                                                                       result.returncode))
    program.one_line(result, "- at the file-size limit", "File too large")


# [SECTION] Memory

def address_space(kilobytes):
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (kilobytes * 1024, kilobytes * 1024))
    return limit


# What the dynamic loader says, with status 127, when it cannot set a program up.
LOADER_FAILURES = ("error while loading shared libraries",
                   "cannot allocate TLS data structures for initial thread")


def check_memory(program, folder):
    target = os.path.join(folder, "kept")
    expected = program.expected()

    def attempt(kilobytes):
        write(target, b"old")
        result = program.run(target, preexec_fn=address_space(kilobytes))
        err = result.stderr.decode(errors="replace")
        if result.returncode == 0:
            expect(same_output(read(target)) == expected and err == "",
                   "%s at %d KB: status 0 but not the whole file" % (program.name, kilobytes))
            outcome = "whole"
        elif result.returncode == 127 and any(line in err for line in LOADER_FAILURES):
            # Memory ran out before the program itself started: the loader's own line.
            outcome = "not started"
        else:
            expect(result.returncode == 1,
                   "%s at %d KB: status %d: %r" % (program.name, kilobytes, result.returncode,
                                                   err))
            expect(err == PROGRAM_NAMES[program.name] + ": out of memory\n",
                   "%s at %d KB: %r" % (program.name, kilobytes, err))
            expect(read(target) == b"old", "%s at %d KB: the old file was changed" %
                   (program.name, kilobytes))
            outcome = "out of memory"
        expect(leftovers(folder) == [], "%s at %d KB: left %s" % (program.name, kilobytes,
                                                                  leftovers(folder)))
        return outcome

    # The least limit under which it runs whole, to 64 KB, then every 64 KB below it down to
    # where it cannot start.
    low, high = 1024, 1024 * 1024
    expect(attempt(high) == "whole", "%s does not run in 1 GB" % program.name)
    while high - low > 64:
        middle = (low + high) // 2
        if attempt(middle) == "whole":
            high = middle
        else:
            low = middle
    seen = set()
    kilobytes = high
    while kilobytes > 1024:
        outcome = attempt(kilobytes)
        seen.add(outcome)
        if outcome == "not started":
            break
        kilobytes -= 64
    expect("out of memory" in seen, "%s: no limit between %d KB and %d KB ran out of memory" %
           (program.name, kilobytes, high))


CHECKS = {
    "descriptors": check_descriptors,
    "protected_files": check_protected_files,
    "signals": check_signals,
    "size_limit": check_size_limit,
    "memory": check_memory,
}


def main():
    if len(sys.argv) < 5 or sys.argv[1] not in CHECKS:
        print(__doc__, file=sys.stderr)
        return 2
    check, library, sanitizers = sys.argv[1], sys.argv[2], sys.argv[3]
    programs = [argument.split("=", 1) for argument in sys.argv[4:]]
    if check == "memory" and sanitizers:
        # The sanitizers reserve far more address space than any limit here would allow.
        print("skipped: under the sanitizers (%s)" % sanitizers)
        return 0
    failures = []
    for name, path in programs:
        folder = tempfile.mkdtemp(prefix="syllogrid-files-")
        try:
            program = Program(name, path, folder)
            if check == "signals":
                check_signals(program, folder, library)
            else:
                CHECKS[check](program, folder)
            print("%s: %s passed" % (name, check))
        except Failure as failure:
            failures.append(str(failure))
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAILED: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
