"""Stand-ins, made in a test's own folder, for the system's device files: the checks point
the programs at these, never at /dev itself, so a program that went wrong could only ever
replace or fill a file of the test's."""
import contextlib
import os
import stat
import tempfile


def full_device(folder):
    """A character device like /dev/full (every write fails for want of space), made in
    `folder`; None where device nodes cannot be made (not root, or a folder that refuses
    them)."""
    path = os.path.join(folder, "full")
    try:
        os.mknod(path, stat.S_IFCHR | 0o666, os.makedev(1, 7))
        with open(path, "wb"):
            pass
    except OSError:
        if os.path.lexists(path):
            os.unlink(path)
        return None
    return path


@contextlib.contextmanager
def full_output():
    """A full device of its own, made in a folder of its own and opened for writing, to give
    a program as its standard output; None (with a line that says the check is left out)
    where it cannot be made."""
    with tempfile.TemporaryDirectory(prefix="syllogrid-full-") as folder:
        path = full_device(folder)
        if path is None:
            print("a full device cannot be made here: the unwritable output is not checked")
            yield None
            return
        with open(path, "wb") as full:
            yield full


def descriptor_links(folder):
    """Links in `folder` that name this process's open descriptors as /dev/stdout, /dev/stdin
    and /dev/fd do: "stdout", "stdin" and the folder "fd". Returns their paths by name."""
    links = {"stdout": "/proc/self/fd/1", "stdin": "/proc/self/fd/0", "fd": "/proc/self/fd"}
    paths = {}
    for name, target in links.items():
        paths[name] = os.path.join(folder, name)
        os.symlink(target, paths[name])
    return paths
