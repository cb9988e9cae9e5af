#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Hostile and careless command lines for tessavar-calc, as a table: each row gives the command
line, where stdout goes, the exit status expected (0 done, 1 refused design, 2 usage, 3 output
cannot be written, 4 out of memory, 130 interrupted), a regular expression stderr must match and
what the scratch folder must hold afterwards (temporary files count: nothing half-written may be
left). Rows that need a signal or a special file have a small setup step of their own.

Usage: hostile_input_test.py <tessavar-calc> [full-file-system|memory-limit]
(with "full-file-system", only the rows on a small full file system, which need root and a tmpfs
mount: where none can be mounted the run ends with 77, which CTest shows as skipped, and says why;
with "memory-limit", only the rows under a limit of the address space, skipped in a sanitized
build)
"""

import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time

CALC = os.path.abspath(sys.argv[1])
LINE = ["--from", "0,0,0", "--to", "0,0,0.1", "--steps", "5"]
# A grid that takes far longer than any test waits: only an interruption ends it in time.
BIG_GRID = ["--grid", "-0.1:0.1:401,-0.1:0.1:401,-0.1:0.1:401"]
LONG_NAME = "n" * 246 + ".csv"  # 250 bytes: legal, the limit is 255
# A signal is answered within 0.2 s on a quiet machine (a few ms where the run ends at once); the
# tests allow for a machine busy with the rest of the suite, and still catch a run that waits for
# its input, its reader or the end of its computation.
ANSWER = 0.5

failures = []


def run(args, stdout="null", stdin=None, cwd=None, timeout=60):
    """Runs the program; stdout is "null", "full" (/dev/full), "closed" or "pipe"."""
    kwargs = {}
    if stdout == "full":
        out = open("/dev/full", "wb")
    elif stdout == "closed":
        out = subprocess.DEVNULL
        kwargs["preexec_fn"] = lambda: os.close(1)
    elif stdout == "pipe":
        out = subprocess.PIPE
    else:
        out = subprocess.DEVNULL
    try:
        return subprocess.run([CALC] + args, stdout=out, stderr=subprocess.PIPE, stdin=stdin,
                              cwd=cwd, timeout=timeout, **kwargs)
    finally:
        if stdout == "full":
            out.close()


def check(name, ok, detail):
    if ok:
        print("ok   " + name)
    else:
        print("FAIL " + name + ": " + detail)
        failures.append(name)


def listing(folder):
    return sorted(os.listdir(folder))


def expect(name, args, code, pattern, left=(), stdout="null", setup=None, verify=None,
           out=None):
    """One row: the exit status, stderr matching `pattern`, the folder holding exactly `left`
    (names made by `setup` included), stdout matching `out` (a regular expression; stdout is
    then a pipe) and, if given, verify(folder) -> error text or None."""
    if out is not None:
        stdout = "pipe"
    folder = tempfile.mkdtemp()
    try:
        if setup:
            setup(folder)
        result = run([a.replace("{dir}", folder) for a in args], stdout=stdout, cwd=folder)
        err = result.stderr.decode("utf-8", "replace")
        files = listing(folder)
        if result.returncode != code:
            check(name, False, "exit %d, expected %d; stderr: %s" % (result.returncode, code, err))
        elif not re.search(pattern, err):
            check(name, False, "stderr %r does not match %r" % (err, pattern))
        elif code == 2 and err.count("\n") != 1:
            check(name, False, "a usage error takes one line, not: %r" % err)
        elif files != sorted(left):
            check(name, False, "files left %s, expected %s" % (files, sorted(left)))
        elif out is not None and not re.search(out, result.stdout.decode("utf-8", "replace")):
            check(name, False, "stdout %r does not match %r" % (result.stdout[:300], out))
        else:
            problem = verify(folder) if verify else None
            check(name, problem is None, problem or "")
    finally:
        shutil.rmtree(folder)


def interrupted(name, args, sig, left=(), within=10, setup=None, stdout="null", answer=None):
    """Starts a long run, sends `sig` after half a second, and expects exit 130 within `within`
    seconds, one message and no file but `left`. With `answer`, the exit must also come within
    that many seconds of the signal. stdout "stalled" is a pipe nobody reads, which fills."""
    folder = tempfile.mkdtemp()
    reader = None
    try:
        if setup:
            setup(folder)
        out = subprocess.DEVNULL
        if stdout == "stalled":
            reader, out = os.pipe()
        process = subprocess.Popen([CALC] + [a.replace("{dir}", folder) for a in args],
                                   stdout=out, stderr=subprocess.PIPE, cwd=folder)
        if reader is not None:
            os.close(out)
        time.sleep(0.5)
        process.send_signal(sig)
        start = time.monotonic()
        try:
            _, err = process.communicate(timeout=within)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            check(name, False, "still running %d s after the signal" % within)
            return
        took = time.monotonic() - start
        err = err.decode("utf-8", "replace")
        files = listing(folder)
        ok = (process.returncode == 130 and re.search("^tessavar-calc [a-z]+: interrupted", err)
              and err.count("\n") == 1 and files == sorted(left)
              and (answer is None or took <= answer))
        check(name, bool(ok), "exit %d after %.2f s, stderr %r, files %s"
              % (process.returncode, took, err, files))
    finally:
        if reader is not None:
            os.close(reader)
        shutil.rmtree(folder)


# --- Setups and checks of the output files -------------------------------------------------

def make_target_and_link(folder):
    with open(os.path.join(folder, "target.csv"), "w") as f:
        f.write("old\n")
    os.chmod(os.path.join(folder, "target.csv"), 0o640)
    os.symlink("target.csv", os.path.join(folder, "link.csv"))


def link_written_through(folder):
    link = os.path.join(folder, "link.csv")
    if not os.path.islink(link):
        return "the link was replaced by a file"
    with open(os.path.join(folder, "target.csv")) as f:
        if not f.read().startswith("x,y,z"):
            return "the link's target was not written"
    return None


def make_private_file(folder):
    path = os.path.join(folder, "private.csv")
    with open(path, "w") as f:
        f.write("old\n")
    os.chmod(path, 0o600)


def mode_kept(folder):
    mode = stat.S_IMODE(os.stat(os.path.join(folder, "private.csv")).st_mode)
    return None if mode == 0o600 else "the mode became %o, not 600" % mode


fifo_bytes = {}
fifo_holders = []  # read ends of FIFOs held open and never read


def make_fifo_with_reader(folder):
    path = os.path.join(folder, "pipe.csv")
    os.mkfifo(path)

    def read():
        with open(path, "rb") as f:
            fifo_bytes[folder] = f.read()

    threading.Thread(target=read, daemon=True).start()


def fifo_kept_and_read(folder):
    if not stat.S_ISFIFO(os.lstat(os.path.join(folder, "pipe.csv")).st_mode):
        return "the FIFO was replaced"
    for _ in range(100):
        if folder in fifo_bytes:
            break
        time.sleep(0.01)
    data = fifo_bytes.get(folder, b"")
    return None if data.startswith(b"x,y,z") else "the reader got %r" % data[:40]


def write_file(name, data):
    def setup(folder):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return setup


# A small full file system, where one may be mounted (root, outside a restricted container):
# a table that does not fit and a report redirected onto it are I/O failures, and the temporary
# file is gone.
def full_file_system_rows():
    mount = tempfile.mkdtemp()
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", mount],
                      stderr=subprocess.DEVNULL).returncode != 0:
        print("skipped: no tmpfs can be mounted here (it needs root outside a restricted "
              "container)")
        os.rmdir(mount)
        sys.exit(77)
    try:
        table = os.path.join(mount, "f.csv")
        result = run(["field", "--grid", "0:1:50,0:1:50,0:1:2", "--output", table])
        err = result.stderr.decode()
        check("full_fs_output_file", result.returncode == 3 and
              err.endswith("No space left on device\n") and not os.listdir(mount),
              "exit %d, stderr %r, files %s" % (result.returncode, err, os.listdir(mount)))
        with open(os.path.join(mount, "fill"), "wb") as f:
            try:
                f.write(bytes(70000))
            except OSError:
                pass
        with open(os.path.join(mount, "u.txt"), "wb") as report:
            result = subprocess.run([CALC, "uniformity"], stdout=report, stderr=subprocess.PIPE)
        err = result.stderr.decode()
        check("full_fs_stdout", result.returncode == 3 and
              "cannot write the standard output: No space left on device" in err,
              "exit %d, stderr %r" % (result.returncode, err))
    finally:
        subprocess.run(["umount", mount])
        os.rmdir(mount)


if sys.argv[2:] == ["full-file-system"]:
    full_file_system_rows()
    print("hostile input on a full file system: %d failures" % len(failures))
    sys.exit(1 if failures else 0)

# Point lists are bounded: a CSV line of at most 1024 bytes, so an input without line ends
# (/dev/zero) is refused at once; under a memory limit a list too large for it is told as out of
# memory (exit 4), never as a usage error or a library's text.
def limited_memory():
    import resource
    resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))


def run_limited(name, args, code, pattern, setup=None, stdin=None):
    folder = tempfile.mkdtemp()
    try:
        if setup:
            setup(folder)
        with open(stdin or os.devnull, "rb") as source:
            result = subprocess.run([CALC] + args, cwd=folder, stdin=source,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                    preexec_fn=limited_memory, timeout=60)
        err = result.stderr.decode("utf-8", "replace")
        check(name, result.returncode == code and re.search(pattern, err) is not None
              and err.count("\n") == 1, "exit %d, stderr %r" % (result.returncode, err))
    finally:
        shutil.rmtree(folder)


def npy(header, body=b""):
    text = header.encode() + b" " * (63 - len(header) - 10) + b"\n"
    return b"\x93NUMPY\x01\x00" + len(text).to_bytes(2, "little") + text + body


def memory_limit_rows():
    if os.environ.get("TESSAVAR_SANITIZED") == "1":
        print("skipped: a sanitized build needs the address space a memory limit takes away")
        sys.exit(77)
    run_limited("points_dev_zero", ["field", "--points", "/dev/zero"], 2,
                r"^tessavar-calc field: --points '/dev/zero': line 1 is longer than 1024 bytes; "
                r"see")
    run_limited("points_endless_line_stdin", ["field", "--points", "-"], 2,
                r"--points \(stdin\): line 1 is longer than 1024 bytes", stdin="/dev/zero")
    run_limited("points_out_of_memory", ["field", "--points", "p.npy"], 4,
                r"^tessavar-calc field: not enough memory for this run",
                setup=write_file("p.npy", npy("{'descr': '<f8', 'fortran_order': False, "
                                              "'shape': (99999999, 3), }")))


if sys.argv[2:] == ["memory-limit"]:
    memory_limit_rows()
    print("hostile input under a memory limit: %d failures" % len(failures))
    sys.exit(1 if failures else 0)

# --- The table -----------------------------------------------------------------------------

# Results that do not reach stdout are failures (exit 3), never success.
for cmd in (["calculate"], ["calculate", "--json"], ["uniformity"], ["uniformity", "--json"],
            ["inductance"], ["optimise", "--objective", "flat"], ["field"] + LINE, ["forces"]):
    for where in ("full", "closed"):
        expect("stdout_%s_%s" % (where, "_".join(c.strip("-") for c in cmd[:2])), cmd, 3,
               r"cannot write the standard output: (No space left on device|Bad file descriptor)$",
               stdout=where)
# A closed stdout stays closed: the design file written beside it gets no report text.
expect("stdout_closed_design_out_clean", ["optimise", "--objective", "flat", "--design-out",
                                          "{dir}/opt.json"], 3, "Bad file descriptor",
       left=["opt.json"], stdout="closed",
       verify=lambda d: None if open(os.path.join(d, "opt.json")).read().startswith("{")
       else "the design file holds the report")

# Output files: through links, devices and FIFOs kept, modes kept, long names.
expect("output_through_symlink", ["field"] + LINE + ["--output", "link.csv"], 0, "^$",
       left=["link.csv", "target.csv"], setup=make_target_and_link, verify=link_written_through)
expect("output_keeps_mode", ["field"] + LINE + ["--output", "private.csv"], 0, "^$",
       left=["private.csv"], setup=make_private_file, verify=mode_kept)
expect("output_fifo_written_directly", ["field"] + LINE + ["--output", "pipe.csv"], 0, "^$",
       left=["pipe.csv"], setup=make_fifo_with_reader, verify=fifo_kept_and_read)
expect("output_long_name", ["field"] + LINE + ["--output", LONG_NAME], 0, "^$", left=[LONG_NAME])
expect("design_out_long_name", ["optimise", "--objective", "flat", "--design-out",
                                LONG_NAME[:-4] + ".json"], 0, "", left=[LONG_NAME[:-4] + ".json"])
expect("map_through_symlink", ["map", "--plane", "xz", "--resolution", "16", "--output",
                               "link.png"], 0, "^$", left=["link.png", "target.png"],
       setup=lambda d: os.symlink("target.png", os.path.join(d, "link.png")),
       verify=lambda d: None if os.path.islink(os.path.join(d, "link.png")) and
       open(os.path.join(d, "target.png"), "rb").read(4) == b"\x89PNG" else "link replaced")
# Through a link in the scratch folder: a program that replaced what the path names would
# replace the link, not /dev/full itself (as root it could).
expect("output_full_device", ["field"] + LINE + ["--output", "full.csv"], 3,
       r"cannot write 'full.csv': No space left on device$", left=["full.csv"],
       setup=lambda d: os.symlink("/dev/full", os.path.join(d, "full.csv")),
       verify=lambda d: None if os.path.islink(os.path.join(d, "full.csv")) and
       stat.S_ISCHR(os.stat("/dev/full").st_mode) else "the device or its link was replaced")
expect("output_empty_name", ["field"] + LINE + ["--output", ""], 2, "output file name is empty")
expect("design_out_empty_name", ["optimise", "--design-out", ""], 2, "output file name is empty")

# Signals: a hang-up and Ctrl+C leave no file, and every model answers within moments.
interrupted("sighup_field_output", ["field"] + BIG_GRID + ["--output", "f.csv"], signal.SIGHUP)
interrupted("sigint_uniformity_costly_model", ["uniformity", "--model", "winding=64x64"],
            signal.SIGINT, within=5)
interrupted("sigint_map_costly_model", ["map", "--plane", "xz", "--model", "winding=64x64",
                                        "--output", "m.png"], signal.SIGINT, within=5)
# With a costly model the searches run in the thin-turn model first: those stop too.
interrupted("sigint_optimise_thin_turn_searches", ["optimise", "--asymmetric", "--model",
                                                   "winding=8x8"], signal.SIGINT, within=5)
# A tolerance study stops within one evaluation of the field, not at the end of a block of samples.
interrupted("sigint_tolerance_costly_model", ["tolerance", "--merritt", "--tol", "dz=0.001",
                                              "--model", "winding=64x64"], signal.SIGINT, within=5)
interrupted("sigterm_optimise_design_out", ["optimise", "--design-out", "o.json"],
            signal.SIGTERM, within=5)

# Every subcommand answers a signal within 0.2 s wherever it waits or computes: blocked opening
# a design file or a points file that is a FIFO nobody writes, blocked writing to a pipe nobody
# reads, in a computation that cannot poll (the forces in a costly model).
make_fifos = lambda d: [os.mkfifo(os.path.join(d, n)) for n in ("d.json", "p.csv")]
for sub in (["calculate"], ["field"] + LINE, ["uniformity"], ["map", "--plane", "xz", "--output",
            "m.png"], ["inductance"], ["optimise"], ["forces"], ["tolerance"]):
    for sig in (signal.SIGINT, signal.SIGTERM):
        interrupted("%s_reading_fifo_design_%s" % (sub[0], sig.name), sub + ["--design", "d.json"],
                    sig, left=["d.json", "p.csv"], setup=make_fifos, answer=ANSWER)
for sig in (signal.SIGINT, signal.SIGTERM):
    interrupted("field_reading_fifo_points_" + sig.name, ["field", "--points", "p.csv"], sig,
                left=["d.json", "p.csv"], setup=make_fifos, answer=ANSWER)
    interrupted("field_stalled_stdout_" + sig.name, ["field"] + BIG_GRID, sig, stdout="stalled",
                answer=ANSWER)
    interrupted("forces_costly_model_" + sig.name, ["forces", "--model", "winding=64x64"], sig,
                answer=ANSWER)
# A FIFO as the output, its reader stalled: the write stops, the FIFO stays.
interrupted("field_stalled_fifo_output", ["field"] + BIG_GRID + ["--output", "p.csv"],
            signal.SIGINT, left=["p.csv"], answer=ANSWER,
            setup=lambda d: (os.mkfifo(os.path.join(d, "p.csv")),
                             fifo_holders.append(os.open(os.path.join(d, "p.csv"),
                                                         os.O_RDONLY | os.O_NONBLOCK))))

expect("points_line_too_long", ["field", "--points", "p.csv"], 2,
       r"line 2 is longer than 1024 bytes", left=["p.csv"],
       setup=write_file("p.csv", b"0,0,0\n0,0," + b"1" * 1100 + b"\n"))
expect("points_line_at_limit", ["field", "--points", "p.csv"], 0, "^$", left=["p.csv"],
       setup=write_file("p.csv", b"0,0," + b"0" * 1018 + b"\n"))

# The points reader: spreadsheets' byte-order mark taken, a NUL shown, numpy headers read as
# written.
expect("points_byte_order_mark", ["field", "--points", "p.csv"], 0, "^$", left=["p.csv"],
       setup=write_file("p.csv", b"\xef\xbb\xbfx,y,z\r\n0,0,0.01\r\n"))
expect("points_byte_order_mark_no_header", ["field", "--points", "p.csv"], 0, "^$",
       left=["p.csv"], setup=write_file("p.csv", b"\xef\xbb\xbf0,0,0.01\n"))
expect("points_nul_shown", ["field", "--points", "p.csv"], 2,
       r"line 1: '0\\x00tail' is not a number; see", left=["p.csv"],
       setup=write_file("p.csv", b"0\x00tail,0,0\n"))
expect("npy_structured_dtype", ["field", "--points", "p.npy"], 2,
       r"records of named fields \[\('x', '<f8'\), \('y', '<f8'\), .*, not numbers",
       left=["p.npy"],
       setup=write_file("p.npy", npy("{'descr': [('x', '<f8'), ('y', '<f8'), ('z', '<f8')], "
                                     "'fortran_order': False, 'shape': (1,), }", bytes(24))))
expect("npy_big_endian", ["field", "--points", "p.npy"], 2,
       r"the array holds '>f8', numbers in big-endian byte order: an \(N, 3\) C-order array of "
       r"float64 or longdouble in little-endian order; see", left=["p.npy"],
       setup=write_file("p.npy", npy("{'descr': '>f8', 'fortran_order': False, "
                                     "'shape': (1, 3), }", bytes(24))))
expect("npy_negative_shape", ["field", "--points", "p.npy"], 2,
       r"the array's shape is \(-5, 3\): an \(N, 3\)", left=["p.npy"],
       setup=write_file("p.npy", npy("{'descr': '<f8', 'fortran_order': False, "
                                     "'shape': (-5, 3), }")))
expect("npy_descr_twice", ["field", "--points", "p.npy"], 2,
       r"the numpy header gives 'descr' twice", left=["p.npy"],
       setup=write_file("p.npy", npy("{'descr': '<f4', 'descr': '<f8', 'fortran_order': "
                                     "False, 'shape': (1, 3), }", bytes(24))))

# Design files.
expect("design_nul_after_object", ["calculate", "--design", "d.json"], 2,
       r"'d\.json' is not valid JSON \(a NUL byte at byte 16\)", left=["d.json"],
       setup=write_file("d.json", b'{"ea1LOW":"0.5"}\0garbage'))
expect("design_control_in_key", ["calculate", "--design", "d.json"], 2,
       r"unknown field 'ea1\\x00LOW\\x1b\[2J' in the design file", left=["d.json"],
       setup=write_file("d.json", b'{"ea1\\u0000LOW\\u001b[2J": "0.5"}'))
expect("design_of_unknown_size", ["calculate", "--design", "/proc/self/status"], 2,
       "'/proc/self/status' is not valid JSON")
expect("design_empty_name", ["calculate", "--design", ""], 2, "the design file name is empty")

# Messages name what is wrong with the input as given.
expect("evaluations_exponent", ["optimise", "--evaluations", "1e3"], 2,
       "--evaluations '1e3' is not a whole number in decimal digits")
expect("steps_below_int64", ["field", "--from", "0,0,0", "--to", "0,0,1", "--steps",
                             "-9223372036854775809"], 2,
       "--steps '-9223372036854775809' is not a whole number of 1 or more")
expect("option_before_subcommand", ["-x"], 2, "'-x' is no option of tessavar-calc itself")
expect("height_range_without_vary_height", ["optimise", "--height-range", "0.1:0.2"], 2,
       "--height-range bounds the height, which only --vary-height adjusts")
# One rule for every count: hexadecimal is no count anywhere.
for name, args in (("resolution", ["map", "--plane", "xz", "--output", "m.png",
                                   "--resolution", "0x100"]),
                   ("steps", ["field", "--from", "0,0,0", "--to", "0,0,1", "--steps", "0x10"]),
                   ("grid_count", ["field", "--grid", "0:1:0x2,0:1:2,0:1:2"]),
                   ("evaluations", ["optimise", "--evaluations", "0x10"])):
    expect("hexadecimal_" + name, args, 2, "'0x[0-9]+' is not a whole number in decimal digits")
expect("json_tolerance_underflow", ["uniformity", "--json", "--tolerance", "1e-4000"], 2,
       r"--tolerance '1e-4000' is finer than 1E-17")

# Echoes: bounded to 200 characters and "…", control characters and bad UTF-8 escaped.
expect("echo_long_name", ["calculate", "x" * 100000 + "=1"], 2,
       r"^tessavar-calc calculate: unknown field 'x{200}…' \(the inputs")
expect("echo_escape_sequence", ["calculate", "\x1b[2Jbad=1"], 2,
       r"unknown field '\\x1b\[2Jbad'")
# The window's own words of a refusal quote the text; on a terminal it shows escaped too.
expect("refusal_escape_sequence", ["calculate", "ea1LOW=1\x1b[2J5"], 1,
       r"^'1\\x1b\[2J5' is not a valid floating point value\.$")
expect("echo_bad_utf8", ["map", "--plane", "x\udcffz", "--output", "m.png"], 2,
       r"--plane 'x\\xffz' is none of")
expect("echo_cyrillic_kept", ["map", "--plane", "ось", "--output", "m.png"], 2,
       r"--plane 'ось' is none of")
expect("suggest_subcommand", ["calculat"], 2, r"no subcommand is called 'calculat' \(did you mean "
       r"'calculate'\?\)")
expect("suggest_field", ["calculate", "ea1LOX=1"], 2, r"unknown field 'ea1LOX' \(did you mean "
       r"'ea1LOW'\?\)")
expect("no_suggestion_far_off", ["calculate", "zzzzzz=1"], 2,
       r"unknown field 'zzzzzz' \(the inputs are")

# The command line as the manual's synopsis reads it: an option takes one value per occurrence, so
# a FIELD=TEXT after a repeatable option is an assignment, never the option's second value.
expect("tolerance_then_assignment", ["uniformity", "--merritt", "--tolerance", "1e-3",
                                     "eSource1=2"], 0, "^$")
expect("place_then_assignment", ["uniformity", "--place", "HIGH=0,0,0.001", "eSource1=2"], 0,
       "^$")
expect("tol_then_assignment", ["tolerance", "--samples", "4", "--tol", "dz=0.001",
                               "eSource1=2"], 0, "^$")
expect("vary_then_assignment", ["optimise", "--vary", "LOW", "eFoo=2"], 2,
       r"optimise: unknown field 'eFoo'")
expect("option_takes_one_value", ["uniformity", "--tolerance", "1e-3", "1e-2"], 2,
       r"'1e-2' is no FIELD=TEXT assignment")
# Help and version that do not reach stdout are failures, at every level.
for level in ([], ["field"], ["tolerance"]):
    for flag in ("--help", "--version"):
        expect("lost_%s%s" % ("_".join(level + [""]), flag.strip("-")), level + [flag], 3,
               r"^tessavar-calc: cannot write the standard output: No space left on device$",
               stdout="full")
# --output: the extension in any case, "-" for stdout.
expect("output_npy_any_case", ["field"] + LINE + ["--output", "t.NPY"], 0, "^$", left=["t.NPY"],
       verify=lambda d: None if open(os.path.join(d, "t.NPY"), "rb").read(6) == b"\x93NUMPY"
       else "not a numpy file")
expect("output_npy_dtype_any_case", ["field"] + LINE + ["--output", "t.Npy", "--npy-dtype",
                                                        "LongDouble"], 0, "^$", left=["t.Npy"])
expect("output_dash_is_stdout", ["field"] + LINE + ["--output", "-"], 0, "^$",
       out=r"^x,y,z,Bx,By,Bz,B,angle,deviation\r\n(.*\r\n){5}$")
expect("output_dash_full_stdout", ["field"] + LINE + ["--output", "-"], 3,
       "cannot write the standard output", stdout="full")
# A separator of one Unicode character is read and written; what cannot separate digits is
# refused as such.
expect("separator_unicode", ["calculate", "--separator", "é", "ea1LOW=0é5"], 0, "^$",
       out="^eb1LOW\t0é5\n(.|\n)*\neR\t414é3\n")
expect("separator_arabic", ["calculate", "--separator", "\u066b", "ea1LOW=0\u066b5"], 0, "^$",
       out="^eb1LOW\t0\u066b5\n(.|\n)*\neR\t414\u066b3\n")
expect("separator_blank", ["calculate", "--separator", "\u00a0"], 2,
       r"that is no digit, sign, exponent letter, blank or control character, not")
expect("separator_two_characters", ["calculate", "--separator", "éé"], 2,
       r"the separator must be one character such as '\.' or ',', not 'éé'")
expect("separator_bad_utf8", ["calculate", "--separator", "\udcc3"], 2,
       r"must be one character .*not '\\xc3'")
# A bound that leaves a coil no winding or no turns is refused: the study draws errors down to
# -bound, and would report a system that cannot be built (the default windings are 1.01 - 0.99
# m thick across both pairs of sides, of 229.2 turns).
for name, bound, pattern in (
        ("a2", "a2=0.02", r"the a2 bound 0\.02 m leaves LOW no winding: its outer length a2 "
                          r"exceeds its hole by 0\.02 m; see"),
        ("b2", "b2=2", r"the b2 bound 2 m leaves LOW no winding: its outer width b2 exceeds its "
                       r"hole by 0\.02 m; see"),
        ("turns", "turns=230", r"the turns bound 230 leaves LOW no turns: it has 229\.2")):
    expect("tol_leaves_no_coil_" + name, ["tolerance", "--samples", "2", "--tol", bound], 2,
           r"^tessavar-calc tolerance: --tol: " + pattern)
# A budget's factor stops short of the scaled bounds that would leave a coil unbuilt (an a2 bound of
# 1E-4 m below 0.02 / 1E-4 = 200 times), never at the search's limit of 1024.
expect("target_ball_within_the_winding", ["tolerance", "--samples", "8", "--tol", "a2=1e-4",
                                          "--target-ball", "0.001"], 0, "^$",
       out=r"with the bounds times 199\.[0-9]+:\n  a2 +0\.01999")
expect("tol_just_within_the_winding", ["tolerance", "--samples", "2", "--tol", "a2=0.0199",
                                       "--tol", "turns=229"], 0, "^$")
# A tolerance budget scales the bounds given; the search's limit is told as such.
expect("target_ball_without_tol", ["tolerance", "--target-ball", "0.01"], 2,
       r"--target-ball scales the bounds of --tol, and none is given")
expect("target_ball_search_limit", ["tolerance", "--samples", "8", "--tol", "dz=1e-9",
                                    "--target-ball", "0.001"], 0, "^$",
       out=r"with the bounds times 1024, the largest factor the search tries; larger bounds may "
       r"keep it too:\n")
expect("target_ball_search_limit_json", ["tolerance", "--samples", "8", "--tol", "dz=1e-9",
                                         "--target-ball", "0.001", "--json"], 0, "^$",
       out=r'"budget":\{[^}]*"factor":1024\.0,"at_search_limit":true,')
expect("target_ball_found_json", ["tolerance", "--samples", "8", "--tol", "dz=0.01",
                                  "--target-ball", "0.01", "--json"], 0, "^$",
       out=r'"budget":\{[^}]*"at_search_limit":false,')
# A flag takes no value: "--current=3" is refused, never read as the flag (which would compute
# something else than the user asked and exit 0), in every subcommand.
for sub, flag in (("calculate", "--current=3"), ("field", "--gradient=yes"),
                  ("uniformity", "--json=false"), ("map", "--merritt=0"),
                  ("inductance", "--json=no"), ("optimise", "--asymmetric=no"),
                  ("forces", "--current=1"), ("tolerance", "--json=1")):
    expect("flag_given_a_value_%s" % sub, [sub, flag], 2,
           r"^tessavar-calc %s: %s is a flag and takes no value; see" % (sub, flag.split("=")[0]))
expect("flag_given_a_value_help", ["field", "--help=x"], 2,
       r"^tessavar-calc field: --help is a flag and takes no value; see")

# The parser's refusals in the program's words, never the library's.
for name, args, pattern in (
        ("value_missing", ["field", "--steps"], r"field: --steps needs a value; see"),
        ("required_missing", ["map", "--output", "m.png"], r"map: --plane is required; see"),
        ("no_subcommand", [], r"^tessavar-calc: give a subcommand: calculate, field"),
        ("unknown_option", ["calculate", "--bogus"], r"'--bogus' is no option of 'calculate'"),
        ("npy_dtype_unknown", ["field"] + LINE + ["--output", "t.npy", "--npy-dtype", "f4"],
         r"--npy-dtype 'f4' is neither float64 nor longdouble"),
        ("given_twice", ["map", "--plane", "xz", "--plane", "yz", "--output", "m.png"],
         r"map: --plane takes one value and is given more than once; see"),
        ("vary_unknown", ["optimise", "--vary", "LOW", "--vary", "MID\x1b"],
         r"optimise: --vary 'MID\\x1b' is none of LOW or HIGH; see"),
        ("objective_unknown", ["optimise", "--objective", "round"],
         r"--objective 'round' is none of ball, cube or flat; see")):
    expect("parser_" + name, args, 2, pattern)

print("hostile input: %d failures" % len(failures))
sys.exit(1 if failures else 0)
