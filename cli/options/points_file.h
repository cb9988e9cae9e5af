// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <functional>
#include <span>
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

// One column of a table file: its name in the header line, what a message calls its value ("a
// coordinate": "line 4: a coordinate is not finite") and whether the value must lie above 0.
struct TableColumn {
  std::string name;
  std::string what;
  bool positive = false;
};

// The columns of a table file, in order; the layouts a file may have differ in their counts.
using TableLayout = std::vector<TableColumn>;

// Where the rows of a table file go as they are read (the size of a row tells its layout), and
// the rows an .npy file states before them, so that room for them all is taken at once.
struct RowSink {
  std::function<void(std::span<const long double>)> row;
  std::function<void(std::size_t)> reserve;
};

// The rows of a table file read as ReadPointsFile reads its points, but of any of `layouts`: in
// CSV the header line (optional) or the first row fixes the layout and every row has its
// columns; in .npy an (N, K) array with K the columns of one layout. `path` is opened as it is
// ("-" is a file of that name); every message is `shown` + ": " + the fault, as ReadPointsFile's
// are "--points 'p.csv': ...". Returns the index of the layout read. Throws UsageError.
std::size_t ReadTableFile(const std::string& path, const std::string& shown,
                          const std::vector<TableLayout>& layouts, const RowSink& row);

}  // namespace tessavar::cli
