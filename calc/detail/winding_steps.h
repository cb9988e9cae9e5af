// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/coil_system.h"
#include "calc/detail/checked_real.h"

namespace tessavar {

// The steps of ComputeWinding in one number type: long double checks each stored value, which
// finds whether anything faulted; CheckedReal checks each operation, which finds what faulted
// first. Both store the same values.
template <class Real>
void WindingSteps(CoilSystem& s, SourceKind kind);
extern template void WindingSteps<long double>(CoilSystem&, SourceKind);
extern template void WindingSteps<CheckedReal>(CoilSystem&, SourceKind);

}  // namespace tessavar
