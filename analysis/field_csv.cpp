// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field_csv.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace tessavar::analysis {

namespace {

// LDBL_DECIMAL_DIG: the digits that tell every 80-bit value from its neighbours.
constexpr int kSignificantDigits = 21;
// Rows per batch: large enough to keep every core busy, small enough to stop promptly.
constexpr std::int64_t kBatchRows = 1 << 16;
// Rows formatted by one task.
constexpr std::int64_t kChunkRows = 1024;

}  // namespace

void AppendCsvNumber(std::string& out, long double value) {
  char buffer[64];
  // std::to_chars never reads the locale.
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                               std::chars_format::general, kSignificantDigits);
  out.append(buffer, r.ptr);
}

void AppendCsvRow(std::string& out, const FieldSample& s) {
  const long double values[] = {s.p.x, s.p.y,     s.p.z,   s.b.x,      s.b.y,
                                s.b.z, s.modulus, s.angle, s.deviation};
  bool first = true;
  for (long double v : values) {
    if (!first)
      out += ',';
    first = false;
    AppendCsvNumber(out, v);
  }
  out += "\r\n";
}

bool WriteFieldCsv(const FieldSource& field, const SamplePoints& points,
                   const std::function<void(std::string_view)>& sink, const TableProgress& progress,
                   const RowGradient& gradient) {
  const Induction centre = field.At(0, 0, 0);
  if (gradient) {
    sink(kCsvHeader.substr(0, kCsvHeader.size() - 2));
    sink(kCsvGradientColumns);
    sink("\r\n");
  } else {
    sink(kCsvHeader);
  }
  const std::int64_t total = points.Count();
  std::vector<std::string> chunks;
  for (std::int64_t first = 0; first < total; first += kBatchRows) {
    if (progress && !progress(first))
      return false;
    const std::int64_t rows = std::min(kBatchRows, total - first);
    const std::int64_t chunkCount = (rows + kChunkRows - 1) / kChunkRows;
    chunks.resize(static_cast<std::size_t>(chunkCount));
    tbb::parallel_for(std::int64_t{0}, chunkCount, [&](std::int64_t c) {
      std::string& text = chunks[static_cast<std::size_t>(c)];
      text.clear();
      const std::int64_t begin = first + c * kChunkRows;
      const std::int64_t end = std::min(begin + kChunkRows, first + rows);
      for (std::int64_t i = begin; i < end; ++i) {
        const Point p = points.At(i);
        AppendCsvRow(text, SampleAt(field, centre, p));
        if (gradient) {
          text.resize(text.size() - 2);  // the row's CRLF, written after the gradient
          for (long double v : gradient(p)) {
            text += ',';
            AppendCsvNumber(text, v);
          }
          text += "\r\n";
        }
      }
    });
    for (const std::string& text : chunks)
      sink(text);
  }
  return !progress || progress(total);
}

}  // namespace tessavar::analysis
