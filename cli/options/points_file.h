// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/table/sample_points.h"

namespace tessavar::cli {

// The points of `field --points`, in metres, from a file or, for "-", the standard input:
// - a numpy .npy file (recognised by its magic bytes) of an (N, 3) C-order array of float64
//   ('<f8') or of 80-bit long double ('<f16');
// - otherwise CSV: one "x,y,z" row per point, "." as the decimal separator, lines ended by LF or
//   CRLF (the last one may have none), optionally a first line "x,y,z". Nothing else: no blank
//   lines, comments, spaces or quotes.
// A UTF-8 byte-order mark before the CSV is skipped, as spreadsheets write one. At least one
// point and at most kMaxSamplePoints, a CSV line of at most kMaxPointsLineBytes bytes (so the
// whole input is bounded too); every coordinate finite. Throws UsageError naming the file and
// the line (or row) of the first fault.
std::vector<Vector3> ReadPointsFile(const std::string& path);

// The longest line of a CSV points file, its line end excluded: three 80-bit numbers written
// in full with every digit they can carry take less than a tenth of it.
inline constexpr std::size_t kMaxPointsLineBytes = 1024;

}  // namespace tessavar::cli
