// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "analysis/table/field_table.h"

namespace tessavar::analysis {

// The element type of the table's numbers in a numpy file.
enum class NpyNumber {
  kFloat64,     // '<f8', each value rounded to nearest
  kLongDouble,  // '<f16': the 80-bit value unrounded in 16 bytes (6 zero bytes of padding), as
                // numpy.longdouble holds it on x86
};

// The header of a numpy .npy file (format 1.0) of a structured array of `rows` records with the
// fields x, y, z, Bx, By, Bz, B, angle, deviation (the CSV's columns, in its order and units),
// padded to a multiple of 64 bytes: numpy.load(path)["Bx"] is the Bx column.
std::string NpyHeader(std::int64_t rows, NpyNumber number);

// Appends the record of one sample.
void AppendNpyRecord(std::string& out, const FieldSample& sample, NpyNumber number);

// Writes the header and the record of every point to `sink`, as WriteFieldTable does. Returns
// false when `progress` stopped it.
bool WriteFieldNpy(const FieldSource& field, const TablePoints& points, NpyNumber number,
                   const std::function<void(std::string_view)>& sink,
                   const TableProgress& progress);

}  // namespace tessavar::analysis
