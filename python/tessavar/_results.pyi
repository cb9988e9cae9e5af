# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The records are typed where the package exports them (__init__.pyi).
from tessavar import Inductance as Inductance
from tessavar import Optimum as Optimum
from tessavar import Result as Result
from tessavar import UniformRegion as UniformRegion
