// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/table/field_table.h"

#include <string>
#include <vector>

#include "analysis/table/point_chunks.h"

namespace tessavar::analysis {

namespace {

// A cache line of its own: the text's size changes with every row a core appends.
struct alignas(64) ChunkText {
  std::string text;
};

}  // namespace

bool WriteFieldTable(const FieldSource& field, const TablePoints& points, std::string_view header,
                     const RowWriter& row, const std::function<void(std::string_view)>& sink,
                     const TableProgress& progress) {
  const Vector3 centre = field.At(0, 0, 0);
  const std::int64_t total = points.Count();
  if (progress && !progress(0))
    return false;
  sink(header);
  // The text of each chunk in flight, in the slot the chunk holds: its memory is used again.
  std::vector<ChunkText> texts(PointChunkSlots());
  std::int64_t written = 0;
  const auto compute = [&](const PointChunk& chunk) {
    std::string& text = texts[chunk.slot].text;
    text.clear();
    for (std::int64_t i = chunk.first; i < chunk.last; ++i)
      row(text, SampleAt(field, centre, points.At(i)));
  };
  const auto deliver = [&](const PointChunk& chunk) {
    sink(texts[chunk.slot].text);
    written += chunk.last - chunk.first;
    return written == total || !progress || progress(written);
  };
  if (!ForEachPointChunk(total, compute, deliver))
    return false;
  return !progress || progress(total);
}

}  // namespace tessavar::analysis
