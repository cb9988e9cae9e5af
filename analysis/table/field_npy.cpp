// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/table/field_npy.h"

#include <bit>
#include <cstring>
#include <iterator>

namespace tessavar::analysis {

namespace {

// Turns field samples into a numpy structured array: a text header naming nine columns, then
// fixed-size binary records. The header and the records are built separately, so column order and
// number type must agree between them. WriteFieldNpy passes the same number type to both and
// leaves evaluation, ordering and stopping to WriteFieldTable.
static_assert(std::endian::native == std::endian::little, "the records are written as stored");
static_assert(sizeof(long double) == 16, "x87 values stored in 16 bytes");

// The order must match the values array in AppendNpyRecord, since numpy finds a column by its
// offset alone.
constexpr const char* kFieldNames[] = {"x", "y", "z", "Bx", "By", "Bz", "B", "angle", "deviation"};
constexpr std::size_t kColumns = std::size(kFieldNames);

}  // namespace

std::string NpyHeader(std::int64_t rows, NpyNumber number) {
  const char* type = number == NpyNumber::kFloat64 ? "<f8" : "<f16";
  std::string dictionary = "{'descr': [";
  for (const char* name : kFieldNames)
    dictionary += std::string("('") + name + "', '" + type + "'), ";
  dictionary.resize(dictionary.size() - 2);
  // The comma after the row count makes the shape a one-element Python tuple.
  dictionary += "], 'fortran_order': False, 'shape': (" + std::to_string(rows) + ",), }";
  // magic (6), version (2), header length (2), the dictionary, spaces, "\n".
  constexpr std::size_t kPrelude = 10;
  // Rounds up to a multiple of 64, counting the newline: 1000 rows of '<f8' give a 196-character
  // dictionary, and (10 + 196 + 1 + 63) / 64 * 64 = 256.
  const std::size_t length = (kPrelude + dictionary.size() + 1 + 63) / 64 * 64;
  dictionary.resize(length - kPrelude - 1, ' ');
  dictionary += '\n';
  const std::size_t headerLength = dictionary.size();
  // The explicit length 8 keeps the version's zero byte, at which a plain C string would end.
  std::string header("\x93NUMPY\x01\x00", 8);
  // Low byte first: a length of 246 is written as F6 00.
  header += static_cast<char>(headerLength & 0xFF);
  header += static_cast<char>(headerLength >> 8);
  return header + dictionary;
}

void AppendNpyRecord(std::string& out, const FieldSample& s, NpyNumber number) {
  const long double values[kColumns] = {s.p.x, s.p.y,     s.p.z,   s.b.x,      s.b.y,
                                        s.b.z, s.modulus, s.angle, s.deviation};
  if (number == NpyNumber::kFloat64) {
    double record[kColumns];
    for (std::size_t i = 0; i < kColumns; ++i)
      record[i] = static_cast<double>(values[i]);
    // Nine doubles leave no padding, so a record is 72 bytes, as the header's types imply.
    out.append(reinterpret_cast<const char*>(record), sizeof record);
    return;
  }
  // The 10 bytes of each value and 6 zero bytes, so the file does not carry stack contents.
  char record[kColumns * 16] = {};
  for (std::size_t i = 0; i < kColumns; ++i)
    std::memcpy(record + 16 * i, &values[i], 10);
  out.append(record, sizeof record);
}

bool WriteFieldNpy(const FieldSource& field, const TablePoints& points, NpyNumber number,
                   const std::function<void(std::string_view)>& sink,
                   const TableProgress& progress) {
  return WriteFieldTable(
      field, points, NpyHeader(points.Count(), number),
      [number](std::string& out, const FieldSample& s) { AppendNpyRecord(out, s, number); }, sink,
      progress);
}

}  // namespace tessavar::analysis
