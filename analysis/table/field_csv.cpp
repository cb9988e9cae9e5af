// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/table/field_csv.h"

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
                   const std::function<void(std::string_view)>& sink, const TableProgress& progress,
                   const RowGradient& gradient) {
  if (!gradient)
    return WriteFieldTable(field, points, kCsvHeader, AppendCsvRow, sink, progress);
  std::string header(kCsvHeader.substr(0, kCsvHeader.size() - 2));
  header += kCsvGradientColumns;
  header += "\r\n";
  const RowWriter row = [&gradient](std::string& out, const FieldSample& s) {
    AppendCsvRow(out, s);
    out.resize(out.size() - 2);  // the row's CRLF, written after the gradient
    for (long double v : gradient(s.p)) {
      out += ',';
      AppendCsvNumber(out, v);
    }
    out += "\r\n";
  };
  return WriteFieldTable(field, points, header, row, sink, progress);
}

}  // namespace tessavar::analysis
