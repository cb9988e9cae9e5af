# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The package's exceptions: one family under tessavar.Error, raised by the Python layer and, for
the same refusals, by the computing core (tessavar._core maps its errors onto these classes).
Each takes its message as its only argument, so it pickles and crosses process boundaries (a
multiprocessing pool gets the worker's exception back)."""


class Error(ValueError):
    """The base of the package's own errors: a design, a text or a file it cannot use. Argument
    errors (a wrong type, a value out of range) are the built-in TypeError and ValueError."""

    __module__ = "tessavar"


class RefusedDesign(Error):
    """The window refuses the design (a rule of the model, an arithmetic fault), or a design
    without field at the centre is asked for a deviation; the message is the window's own."""

    __module__ = "tessavar"


class ConversionError(Error):
    """A text of the design does not convert to a number; the message is the window's own."""

    __module__ = "tessavar"


class DesignFileError(Error):
    """A design file cannot be used (unreadable, too large, not one JSON object of input field
    texts, an unknown field); the message is tessavar-calc's."""

    __module__ = "tessavar"


class SystemFileError(Error):
    """A system cannot be used: a system file that is unreadable, too large or no JSON system,
    or circuits and coils given to System() that the file's rules refuse (a missing or unknown
    key, a bad number, a name given twice, a coil on no circuit); the message names the coil or
    circuit and the key, as tessavar-calc --system does."""

    __module__ = "tessavar"


class RefusedSystem(Error):
    """A system gives no figure for what is asked of it: a deviation without field at the
    centre, a field singular there, or a field vector its circuits give none of."""

    __module__ = "tessavar"


class CampaignError(Error):
    """A measurement campaign cannot be fitted or planned as given: a set whose currents name a
    circuit the system has not or leave one out, a set without sigma, a point, a field or a
    sigma that is not finite, a sigma that is not positive, fewer measured values than free
    parameters, or more than a fit can hold; the message names the set and the point, counted
    from 1, as tessavar-calc fit does."""

    __module__ = "tessavar"
