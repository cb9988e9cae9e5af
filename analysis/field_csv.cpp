// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field_csv.h"

#include <iterator>

#include "text/format_round_trip.h"

namespace tessavar::analysis {

void AppendCsvNumber(std::string& out, long double value) {
  AppendRoundTrip(out, value);
}

void AppendCsvRow(std::string& out, const FieldSample& s) {
  const long double values[] = {s.p.x, s.p.y,     s.p.z,   s.b.x,      s.b.y,
                                s.b.z, s.modulus, s.angle, s.deviation};
  // The row is written into a buffer of its largest size and appended once.
  char row[std::size(values) * (kRoundTripTextMax + 1) + 2];
  char* end = row;
  for (long double v : values) {
    end = FormatRoundTrip(v, end);
    *end++ = ',';
  }
  end[-1] = '\r';
  *end++ = '\n';
  out.append(row, end);
}

bool WriteFieldCsv(const FieldSource& field, const TablePoints& points,
                   const std::function<void(std::string_view)>& sink,
                   const TableProgress& progress) {
  return WriteFieldTable(field, points, kCsvHeader, AppendCsvRow, sink, progress);
}

}  // namespace tessavar::analysis
