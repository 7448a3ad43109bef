"""What the terminal's check scripts share: the failure they raise, and the command line that
runs one check by name and turns its outcome into an exit status."""

import os
import sys


class Failure(Exception):
    pass


def run_checks(doc, checks, run):
    """Runs the check named by the first argument with `run(check, arguments)`, where
    arguments are the rest of the command line; the usage is the last line of `doc`. Prints
    "ok NAME" or "FAIL NAME: why" and returns the exit status: 0, 1, or 2 for bad usage."""
    usage = doc.strip().splitlines()[-1]
    # "usage: NAME CHECK ARGUMENT...": the script's own arguments are the words after NAME.
    wanted = len(usage.split()) - 2
    if len(sys.argv) != wanted + 1 or sys.argv[1] not in checks:
        print(usage, file=sys.stderr)
        return 2
    name = sys.argv[1]
    try:
        run(checks[name], sys.argv[2:])
    except Failure as failure:
        print("FAIL %s: %s" % (name, failure), file=sys.stderr)
        return 1
    print("ok %s" % name)
    return 0


def run_checks_on_programs(doc, checks):
    """run_checks for a script whose arguments after the check's name are programs, passed to
    the check as absolute paths."""
    return run_checks(doc, checks, lambda check, arguments: check(
        *(os.path.abspath(argument) for argument in arguments)))
