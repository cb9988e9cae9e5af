# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Arguments of the wrong type: each raises a TypeError or a ValueError that names the argument
and what was given, before anything is computed; none is coerced silently."""
import re
import warnings

import numpy
import pytest

import tessavar

DESIGN = tessavar.Design().merritt()
ORIGIN = [[0.0, 0.0, 0.0]]


class Opaque:
    def __repr__(self):
        return "<an opaque object>"


# Points the package cannot read as coordinates, with the error and the words that tell what
# was given.
BAD_POINTS = {
    "a str": ("0.1, 0, 0", TypeError, "not str '0.1, 0, 0'"),
    "bytes": (b"\x00\x01", TypeError, "not bytes b'\\x00\\x01'"),
    "a dict": ({"x": 0.1, "y": 0, "z": 0}, TypeError, "not dict {'x': 0.1"),
    "an object": (Opaque(), TypeError, "not Opaque <an opaque object>"),
    "a ragged list": ([[0, 0, 0], [0, 0]], ValueError, "the rows of the list given differ in "
                                                      "length"),
    "complex points": ([[1j, 0, 0]], TypeError, "the points given are complex"),
    "complex array": (numpy.zeros((2, 3), complex), TypeError, "the points given are complex"),
    "bools": ([[True, False, True]], TypeError, "the points given are bool"),
    "a None among them": ([[None, 0, 0]], TypeError, "hold a NoneType None"),
    "a str among them": ([[0, "1", 0]], TypeError, "the points given are str"),
    "an object among them": ([[0.1, Opaque(), 0]], TypeError, "hold a Opaque <an opaque"),
}


@pytest.mark.parametrize("points, error, given", BAD_POINTS.values(), ids=BAD_POINTS.keys())
@pytest.mark.parametrize("function", ["field", "deviation", "coupling", "gradient"])
def test_points_of_the_wrong_type_say_what_was_given(function, points, error, given):
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # complex points cut to their real part warn
        with pytest.raises(error) as raised:
            getattr(DESIGN, function)(points)
    assert type(raised.value) is error
    message = str(raised.value)
    assert message.startswith("points must be an array-like of real numbers of shape (..., 3)")
    assert given in message, message


# Every other argument of the wrong type, as (call, error, message).
BAD_ARGUMENTS = {
    "threads beyond int": (lambda: DESIGN.field(ORIGIN, threads=-2 ** 40), ValueError,
                           "threads must be at least 1, not -1099511627776"),
    "threads a float": (lambda: DESIGN.field(ORIGIN, threads=1.5), TypeError,
                        "threads must be an int, not float 1.5"),
    "threads a bool": (lambda: DESIGN.gradient(ORIGIN, threads=True), TypeError,
                       "threads must be an int, not bool True"),
    "threads a str": (lambda: DESIGN.tolerance(dx=1e-3, samples=2, threads="2"), TypeError,
                      "threads must be an int, not str '2'"),
    "a dtype that is none": (lambda: DESIGN.field(ORIGIN, dtype="quad"), TypeError,
                             "dtype must be numpy.float64 or numpy.longdouble, not str 'quad'"),
    "a model that is no str": (lambda: DESIGN.field(ORIGIN, model=6), TypeError,
                               "model must be a str (thin-turn, winding or winding=NxM), not "
                               "int 6"),
    "plane None": (lambda: DESIGN.deviation_map(plane=None), TypeError,
                   "plane must be 'xz', 'yz' or 'xy', not NoneType None"),
    "at None": (lambda: DESIGN.deviation_map(at=None), TypeError,
                "at must be a real number, not NoneType None"),
    # A text is a number's text, read as --at reads it; bytes are no text.
    "at bytes": (lambda: DESIGN.deviation_map(at=b"0.1"), TypeError,
                 "at must be a real number, not bytes b'0.1'"),
    "an extent of a str": (lambda: DESIGN.deviation_map(extent="0123"), TypeError,
                           "extent must be (h0, h1, v0, v1) in m, not str '0123'"),
    "an extent of a number": (lambda: DESIGN.deviation_map(extent=1), TypeError,
                              "extent must be (h0, h1, v0, v1) in m, not int 1"),
    "an extent holding None": (lambda: DESIGN.deviation_map(extent=(0, 1, None, 1)), TypeError,
                               "extent must be a real number, not NoneType None"),
    "resolution beyond int": (lambda: DESIGN.deviation_map(resolution=10 ** 12), ValueError,
                              "resolution 1000000000000 is out of range"),
    "resolution a float": (lambda: DESIGN.deviation_map(resolution=200.9), TypeError,
                           "resolution must be an int, not float 200.9"),
    "resolution a bool": (lambda: DESIGN.deviation_map(resolution=True), TypeError,
                          "resolution must be an int, not bool True"),
    "evaluations a float": (lambda: DESIGN.optimise(evaluations=1.9), TypeError,
                            "evaluations must be an int, not float 1.9"),
    "asymmetric a str": (lambda: DESIGN.optimise(asymmetric="no"), TypeError,
                         "asymmetric must be True or False, not str 'no'"),
    "vary_height a number": (lambda: DESIGN.optimise(vary_height=1), TypeError,
                             "vary_height must be True or False, not int 1"),
    "vary a number": (lambda: DESIGN.optimise(vary=1), TypeError,
                      "vary must name the outer coils 'LOW' and/or 'HIGH', not int 1"),
    "a range of one number": (lambda: DESIGN.optimise(shift_range=0.3), TypeError,
                              "shift_range must be a pair (low, high) in m, either None, not "
                              "float 0.3"),
    "samples a float": (lambda: DESIGN.tolerance(dx=1e-3, samples=10.0), TypeError,
                        "samples must be an int, not float 10.0"),
    "seed a bool": (lambda: DESIGN.tolerance(dx=1e-3, seed=False), TypeError,
                    "seed must be an int, not bool False"),
    "a design file of no path": (lambda: tessavar.Design.from_file(None), TypeError,
                                 "path must be a str or a path-like object, not NoneType None"),
}


@pytest.mark.parametrize("call, error, message", BAD_ARGUMENTS.values(),
                         ids=BAD_ARGUMENTS.keys())
def test_an_argument_of_the_wrong_type_names_itself_and_what_was_given(call, error, message):
    with pytest.raises(error, match=re.escape(message)) as raised:
        call()
    assert type(raised.value) is error


# What stands for a number or a count: numpy's integer and real types, ints beyond 64 bits among
# the points, the narrower floats; each gives what its plain Python value gives.
def test_numpy_numbers_and_wide_ints_are_taken_as_their_values():
    points = numpy.array([[0.1, -0.02, 0.03], [0.0, 0.04, -0.05]])
    expected = DESIGN.field(points)
    assert numpy.array_equal(DESIGN.field(points.tolist()), expected)
    assert numpy.array_equal(DESIGN.field(points, threads=numpy.int64(2)), expected)
    whole = numpy.array([[1, 0, 2], [0, 3, 0]])
    for kind in (numpy.int8, numpy.uint16, numpy.int64):
        assert numpy.array_equal(DESIGN.field(whole.astype(kind)), DESIGN.field(whole * 1.0))
    halves = numpy.array([[0.5, 0.25, -0.125]])
    assert numpy.array_equal(DESIGN.field(halves.astype(numpy.float32)), DESIGN.field(halves))
    assert numpy.array_equal(DESIGN.field([[10 ** 30, 0, 0]]), DESIGN.field([[1e30, 0, 0]]))
    arguments = ((numpy.int32(9), numpy.float32(0.25), numpy.array([0, 1, 0, 1])),
                 (9, 0.25, (0.0, 1.0, 0.0, 1.0)))
    small, plain = (DESIGN.deviation_map(resolution=r, at=a, extent=e) for r, a, e in arguments)
    assert numpy.array_equal(small[0], plain[0], equal_nan=True) and small[1] == plain[1]


def test_more_threads_than_cpus_compute_the_same_and_print_nothing(capfd):
    points = numpy.random.default_rng(3).uniform(-0.3, 0.3, (20000, 3))
    expected = DESIGN.field(points, threads=1)
    for threads in (4096, 2 ** 40, 2 ** 80):
        assert numpy.array_equal(DESIGN.field(points, threads=threads), expected)
    DESIGN.tolerance(dx=1e-3, samples=4, threads=2 ** 40)
    out, err = capfd.readouterr()
    assert (out, err) == ("", "")
