# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The design is typed where the package exports it (__init__.pyi).
from tessavar import Design as Design
