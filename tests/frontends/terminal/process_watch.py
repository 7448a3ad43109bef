"""What the terminal's checks read of a running program in /proc, so that they wait for the
program's state rather than for a while: the bytes it has read, whether it waits for a key
with no deadline, whether it is stopped, and the processes below a shell.

A check that shows that a key did nothing first waits until the program has read the key and
waits for the next one with no deadline running (an unfinished escape sequence or UTF-8
character is dropped only when its deadline is over); then nothing more can come of it.
"""

import os
import platform
import time

import check_runner

WAIT_SECONDS = 15.0
POLL_SECONDS = 0.01
# Where the program's wait cannot be read (another architecture, or /proc/PID/syscall barred),
# the longest wait for the rest of a key (100 ms) is waited out with room to spare instead.
FALLBACK_SECONDS = 0.3

# The numbers of the calls that the checks look for a program blocked in, by architecture:
# poll(fds, count, -1) and ppoll(fds, count, NULL, ...) wait with no deadline; write(fd, ...)
# blocks on a terminal that takes no more.
CALLS = {
    "x86_64": {7: "poll", 271: "ppoll", 1: "write"},
    "i686": {168: "poll", 309: "ppoll", 4: "write"},
    "aarch64": {73: "ppoll", 64: "write"},
    "riscv64": {73: "ppoll", 64: "write"},
}


class Ended(Exception):
    """The program ended while a check waited for it."""


def bytes_read(pid):
    """The bytes the process has read so far (rchar of /proc/PID/io)."""
    with open("/proc/%d/io" % pid) as io:
        for line in io:
            if line.startswith("rchar:"):
                return int(line.split()[1])
    raise check_runner.Failure("/proc/%d/io has no rchar" % pid)


def state(pid):
    """The state letter of /proc/PID/stat: R, S, T, Z and so on; "" once it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rpartition(")")[2].split()[0]
    except FileNotFoundError:
        return ""


def context_switches(pid):
    """How often the process has left the processor: it grows each time it runs and stops."""
    total = 0
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                total += int(line.split()[1])
    return total


def blocked_call(pid):
    """The call the process is blocked in, as (name, arguments) with "" for a call not in
    CALLS; None when this cannot be read here."""
    calls = CALLS.get(platform.machine())
    if calls is None:
        return None
    try:
        with open("/proc/%d/syscall" % pid) as syscall:
            fields = syscall.read().split()
    except PermissionError:
        return None
    if len(fields) < 4 or not fields[0].isdigit():
        return "", []
    return calls.get(int(fields[0]), ""), [int(field, 16) for field in fields[1:7]]


def waits_without_deadline(pid, descriptors):
    """True when the process is blocked in poll on `descriptors` descriptors with no timeout,
    False when it is doing anything else, None when this cannot be read here."""
    call = blocked_call(pid)
    if call is None:
        return None
    name, arguments = call
    if name == "poll":
        return arguments[1] == descriptors and arguments[2] & 0xFFFFFFFF == 0xFFFFFFFF
    return name == "ppoll" and arguments[1] == descriptors and arguments[2] == 0


def output_stuck(pid):
    """True when the process is blocked writing to, or waiting to write to, its terminal:
    in write on standard output, or in poll on one descriptor with no deadline."""
    call = blocked_call(pid)
    if call is None:
        return None
    return call[0] == "write" and call[1][0] == 1 or waits_without_deadline(pid, 1)


def holds(condition):
    """condition(), or False while the process it reads is gone or going."""
    try:
        return condition()
    except (FileNotFoundError, ProcessLookupError):
        return False


def wait_until(description, condition, ended=lambda: False, meanwhile=lambda: None):
    """Waits until condition() is true; raises Ended if ended() becomes true first, and a
    Failure after WAIT_SECONDS. meanwhile() is called before each look, for a check that
    must go on reading the program's output while it waits."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        meanwhile()
        if holds(condition):
            return
        if ended():
            raise Ended(description)
        if time.monotonic() > deadline:
            raise check_runner.Failure("timed out waiting for " + description)
        time.sleep(POLL_SECONDS)


def wait_for_key_wait(pid, read_before, count, ended=lambda: False, descriptors=2,
                      meanwhile=lambda: None):
    """Waits until the program has read `count` bytes since it had read `read_before`, and
    then until it waits for its input (and its signal pipe: `descriptors`) with no deadline.
    Raises Ended if ended() becomes true first; calls meanwhile() as wait_until does."""
    wait_until("the program to read %d bytes" % count,
               lambda: bytes_read(pid) >= read_before + count, ended, meanwhile)
    known = waits_without_deadline(pid, descriptors)
    if known is None:
        wait_until("the program to wait", lambda: state(pid) == "S", ended, meanwhile)
        fallback_end = time.monotonic() + FALLBACK_SECONDS
        while time.monotonic() < fallback_end:
            meanwhile()
            time.sleep(POLL_SECONDS)
        if ended():
            raise Ended("the program to wait")
        return
    wait_until("the program to wait for a key with no deadline",
               lambda: waits_without_deadline(pid, descriptors), ended, meanwhile)


def children(pid):
    """The processes whose parent is `pid`."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                parent = int(stat.read().rpartition(")")[2].split()[1])
        except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
            continue
        if parent == pid:
            found.append(int(entry))
    return found


def program_below(pid, program):
    """The process below `pid` (at any depth) that runs `program`, or None."""
    waiting = [pid]
    while waiting:
        for child in children(waiting.pop()):
            try:
                with open("/proc/%d/cmdline" % child, "rb") as cmdline:
                    name = cmdline.read().split(b"\0")[0]
            except FileNotFoundError:
                continue
            if os.fsdecode(name) == program:
                return child
            waiting.append(child)
    return None
