# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The system and its coils are typed where the package exports them (__init__.pyi).
from tessavar import CoilWinding as CoilWinding
from tessavar import System as System
from tessavar import SystemCoil as SystemCoil
