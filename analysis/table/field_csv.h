// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "analysis/table/field_samples.h"
#include "analysis/table/field_table.h"

namespace tessavar::analysis {

// The field table as CSV (RFC 4180: comma-separated, CRLF line ends), one row per point. The
// numbers carry 21 significant digits with "." as the separator, whatever the process locale,
// so that each reads back as the same 80-bit value: 0.5 -> "0.5", 0.1L ->
// "0.100000000000000000001", 1E-300L -> "1.00000000000000000002e-300".
inline constexpr std::string_view kCsvHeader = "x,y,z,Bx,By,Bz,B,angle,deviation\r\n";

// The nine columns of the gradient dB_i/dx_j (T/m) that follow the deviation when asked for.
inline constexpr std::string_view kCsvGradientColumns =
    ",dBx/dx,dBx/dy,dBx/dz,dBy/dx,dBy/dy,dBy/dz,dBz/dx,dBz/dy,dBz/dz";

// The gradient at a point, row by row, for the gradient columns.
using RowGradient = std::function<std::array<long double, 9>(const Vector3&)>;

// Appends one 80-bit number as the table writes it.
void AppendCsvNumber(std::string& out, long double value);

// Appends the row of one sample.
void AppendCsvRow(std::string& out, const FieldSample& sample);

// Writes the header and the rows of every point to `sink`, as WriteFieldTable does. Returns false
// when `progress` stopped it. With a `gradient`, each row ends with its nine gradient columns.
bool WriteFieldCsv(const FieldSource& field, const TablePoints& points,
                   const std::function<void(std::string_view)>& sink, const TableProgress& progress,
                   const RowGradient& gradient = {});

}  // namespace tessavar::analysis
