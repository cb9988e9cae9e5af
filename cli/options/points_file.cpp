// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/options/points_file.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/options/usage_error.h"
#include "text/echo_text.h"
#include "text/parse_number.h"

namespace tessavar::cli {

namespace {

constexpr std::string_view kNpyMagic = "\x93NUMPY";
// Spreadsheets begin a CSV file saved as UTF-8 with the byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kBlockBytes = 1 << 20;
// A faulty text is echoed up to this many characters.
constexpr std::size_t kEchoCharacters = 40;

struct Input {
  std::string shown;  // what every message starts with
  std::FILE* file;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> owned{nullptr, std::fclose};

  [[noreturn]] void Fail(const std::string& what) const { throw UsageError(shown + ": " + what); }
  // Up to `size` bytes; fewer only at the end of the input.
  std::size_t Read(char* out, std::size_t size) const {
    const std::size_t got = std::fread(out, 1, size, file);
    if (got < size && std::ferror(file))
      Fail(std::string("cannot be read: ") + std::strerror(errno));
    return got;
  }
};

// A text of the file as a message shows it: bounded, a NUL or a control character written out.
std::string Echo(std::string_view text) {
  return EchoText(text, kEchoCharacters);
}

std::string HeaderOf(const TableLayout& layout) {
  std::string header;
  for (const TableColumn& c : layout)
    header += (header.empty() ? "" : ",") + c.name;
  return header;
}

// "x,y,z" or "x,y,z,Bx,By,Bz or x,y,z,Bx,By,Bz,sigma".
std::string FormsOf(const std::vector<const TableLayout*>& layouts) {
  std::string forms;
  for (const TableLayout* layout : layouts)
    forms += (forms.empty() ? "" : " or ") + HeaderOf(*layout);
  return forms;
}

// The rows read so far and the layout they keep to, once the header or the first row fixed it.
class Table {
 public:
  Table(const Input& in, const std::vector<TableLayout>& layouts, const RowSink& sink)
      : in_(in), layouts_(layouts), sink_(sink) {}

  // The layouts a row may still have.
  std::vector<const TableLayout*> Open() const {
    std::vector<const TableLayout*> open;
    for (std::size_t i = 0; i < layouts_.size(); ++i)
      if (!fixed_ || *fixed_ == i)
        open.push_back(&layouts_[i]);
    return open;
  }
  bool Allows(std::size_t columns) const {
    for (const TableLayout* layout : Open())
      if (layout->size() == columns)
        return true;
    return false;
  }
  std::size_t Widest() const {
    std::size_t widest = 0;
    for (const TableLayout* layout : Open())
      widest = std::max(widest, layout->size());
    return widest;
  }
  void Fix(std::size_t columns) {
    for (std::size_t i = 0; i < layouts_.size(); ++i)
      if (layouts_[i].size() == columns)
        fixed_ = i;
  }
  // Whether `line` is one layout's header; it fixes that layout.
  bool TakeHeader(std::string_view line) {
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
      if (line == HeaderOf(layouts_[i])) {
        fixed_ = i;
        return true;
      }
    }
    return false;
  }
  void Add(std::span<const long double> values, const std::string& where) {
    Fix(values.size());
    const TableLayout& layout = layouts_[*fixed_];
    for (std::size_t c = 0; c < values.size(); ++c) {
      if (!std::isfinite(values[c]))
        in_.Fail(where + ": " + layout[c].what + " is not finite");
    }
    for (std::size_t c = 0; c < values.size(); ++c) {
      if (layout[c].positive && !(values[c] > 0))
        in_.Fail(where + ": " + layout[c].what + " is not above 0");
    }
    if (rows_ == analysis::kMaxSamplePoints)
      in_.Fail("more than " + std::to_string(analysis::kMaxSamplePoints) + " points");
    ++rows_;
    sink_.row(values);
  }
  // An array states its rows before them: room for them all is taken at once.
  void Reserve(std::size_t rows) const {
    if (sink_.reserve)
      sink_.reserve(rows);
  }
  std::int64_t Rows() const { return rows_; }
  std::size_t Layout() const { return fixed_.value_or(0); }

 private:
  const Input& in_;
  const std::vector<TableLayout>& layouts_;
  const RowSink& sink_;
  std::optional<std::size_t> fixed_;
  std::int64_t rows_ = 0;
};

void ParseCsvLine(std::string_view line, std::int64_t number, const Input& in, Table& table) {
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  const std::string where = "line " + std::to_string(number);
  if (line.size() > kMaxPointsLineBytes)
    in.Fail(where + " is longer than " + std::to_string(kMaxPointsLineBytes) + " bytes");
  if (number == 1 && table.TakeHeader(line))
    return;
  if (line.empty())
    in.Fail(where + " is empty");
  const std::string_view row = line;
  std::vector<long double> values;
  // Each field is checked against the forms before it is read, so that a row too short or too
  // long is told as such before a text in it that is no number.
  for (std::size_t i = 0;; ++i) {
    const std::size_t comma = line.find(',');
    const bool last = comma == std::string_view::npos;
    if ((last && !table.Allows(i + 1)) || (!last && i + 1 >= table.Widest()))
      in.Fail(where + " '" + Echo(row) + "' is not of the form " + FormsOf(table.Open()));
    const std::string_view text = line.substr(0, comma);
    const std::optional<long double> value = TryParseNumber(text, U'.');
    if (!value || text.empty() || text != TrimControls(text))
      in.Fail(where + ": '" + Echo(text) + "' is not a number");
    values.push_back(*value);
    if (last)
      break;
    line = line.substr(comma + 1);
  }
  table.Add(values, where);
}

void ReadCsv(std::string pending, const Input& in, Table& table) {
  std::int64_t number = 0;
  std::vector<char> block(kBlockBytes);
  for (;;) {
    const std::size_t got = in.Read(block.data(), block.size());
    pending.append(block.data(), got);
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      ParseCsvLine(std::string_view(pending).substr(start, end - start), ++number, in, table);
    }
    pending.erase(0, start);
    // A line is never longer than the limit: a file without line ends (/dev/zero) is refused
    // after a block, not held in memory ever growing.
    if (pending.size() > kMaxPointsLineBytes)
      in.Fail("line " + std::to_string(number + 1) + " is longer than " +
              std::to_string(kMaxPointsLineBytes) + " bytes");
    if (got < block.size())
      break;
  }
  if (!pending.empty())
    ParseCsvLine(pending, ++number, in, table);
}

// The value of `key` in the header dictionary, as written: "'<f8'", "False", "(10, 3)",
// "[('x', '<f8'), ('y', '<f8')]"; empty when the key is missing. A key given twice is refused:
// which of the two a reader takes is a guess.
std::string_view DictionaryValue(std::string_view dictionary, std::string_view key,
                                 const Input& in) {
  std::string needle(1, '\'');
  needle.append(key).append("':");
  const std::size_t at = dictionary.find(needle);
  if (at == std::string_view::npos)
    return {};
  if (dictionary.find(needle, at + 1) != std::string_view::npos)
    in.Fail("the numpy header gives '" + std::string(key) + "' twice");
  std::string_view rest = dictionary.substr(at + needle.size());
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  if (rest.empty())
    return {};
  if (rest[0] == '\'') {
    const std::size_t end = rest.find('\'', 1);
    return end == std::string_view::npos ? std::string_view() : rest.substr(0, end + 1);
  }
  // A tuple or a list ends at its own closing bracket, past the ones it nests.
  if (rest[0] == '(' || rest[0] == '[') {
    int depth = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      depth += rest[i] == '(' || rest[i] == '[';
      depth -= rest[i] == ')' || rest[i] == ']';
      if (depth == 0)
        return rest.substr(0, i + 1);
    }
    return {};
  }
  return rest.substr(0, std::min(rest.find_first_of(",}"), rest.size()));
}

// The row count of a shape "(N, K)" in decimal digits, or -1 for any other shape.
long long RowsOfShape(std::string_view shape, std::size_t columns) {
  const std::string tail = ", " + std::to_string(columns) + ")";
  if (shape.size() < 2 + tail.size() || shape[0] != '(' || !shape.ends_with(tail))
    return -1;
  const std::string_view digits = shape.substr(1, shape.size() - 1 - tail.size());
  if (digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return -1;
  return std::stoll(std::string(digits));
}

// "an (N, 3) C-order array" or "an (N, 6) or (N, 7) C-order array".
std::string ExpectedArray(const std::vector<TableLayout>& layouts) {
  std::string shapes;
  for (const TableLayout& layout : layouts)
    shapes += (shapes.empty() ? "" : " or ") + ("(N, " + std::to_string(layout.size()) + ")");
  return "an " + shapes + " C-order array of float64 or longdouble";
}

void ReadNpy(const std::string& head, const Input& in, const std::vector<TableLayout>& layouts,
             Table& table) {
  const std::string expected = ExpectedArray(layouts);
  // magic (6), version (2), then the header length in 2 bytes (1.0) or 4 (2.0, 3.0).
  const int major = static_cast<unsigned char>(head[6]);
  if (major < 1 || major > 3)
    in.Fail("not a numpy file of a known version");
  const std::size_t lengthBytes = major == 1 ? 2 : 4;
  unsigned char bytes[4] = {};
  if (in.Read(reinterpret_cast<char*>(bytes), lengthBytes) != lengthBytes)
    in.Fail("the numpy header ends early");
  const std::size_t length = bytes[0] | std::size_t{bytes[1]} << 8 | std::size_t{bytes[2]} << 16 |
                             std::size_t{bytes[3]} << 24;
  if (length > 1 << 20)
    in.Fail("a numpy header of " + std::to_string(length) + " bytes");
  std::string dictionary(length, '\0');
  if (in.Read(dictionary.data(), length) != length)
    in.Fail("the numpy header ends early");
  const std::string_view descr = DictionaryValue(dictionary, "descr", in);
  const std::string_view shape = DictionaryValue(dictionary, "shape", in);
  const std::string_view fortran = DictionaryValue(dictionary, "fortran_order", in);
  const std::size_t size = descr == "'<f8'" ? 8 : descr == "'<f16'" ? 16 : 0;
  if (descr.starts_with("["))
    in.Fail("the array holds records of named fields " + Echo(descr) +
            ", not numbers: " + expected);
  // Big-endian float64 or longdouble is float64 or longdouble still: the refusal names the order.
  if (descr == "'>f8'" || descr == "'>f16'")
    in.Fail("the array holds " + Echo(descr) + ", numbers in big-endian byte order: " + expected +
            " in little-endian order");
  if (size == 0)
    in.Fail("the array holds " + (descr.empty() ? std::string("no stated type") : Echo(descr)) +
            ", not float64 or longdouble: " + expected);
  if (fortran != "False")
    in.Fail("the array is in Fortran order: " + expected);
  long long shapeRows = -1;
  std::size_t columns = 0;
  for (const TableLayout& layout : layouts) {
    if (shapeRows < 0) {
      shapeRows = RowsOfShape(shape, layout.size());
      columns = layout.size();
    }
  }
  if (shapeRows < 0)
    in.Fail("the array's shape is " + (shape.empty() ? std::string("not stated") : Echo(shape)) +
            ": " + expected);
  const auto rows = static_cast<unsigned long long>(shapeRows);
  if (rows == 0)
    in.Fail("no points");
  if (rows > static_cast<unsigned long long>(analysis::kMaxSamplePoints))
    in.Fail("more than " + std::to_string(analysis::kMaxSamplePoints) + " points");
  table.Reserve(rows);
  const std::size_t rowBytes = columns * size;
  std::vector<char> block(rowBytes * 4096);
  std::vector<long double> values(columns);
  for (unsigned long long row = 0; row < rows;) {
    const std::size_t want = std::min<unsigned long long>(4096, rows - row);
    const std::size_t got = in.Read(block.data(), want * rowBytes);
    if (got != want * rowBytes)
      in.Fail("the array ends after " + std::to_string(row + got / rowBytes) + " of its " +
              std::to_string(rows) + " rows");
    for (std::size_t i = 0; i < want; ++i, ++row) {
      for (std::size_t c = 0; c < columns; ++c) {
        const char* at = block.data() + i * rowBytes + c * size;
        if (size == 8) {
          double d;
          std::memcpy(&d, at, 8);
          values[c] = d;
        } else {
          // The 10 bytes of an x87 value; the 6 of padding may hold anything. A pattern the
          // x87 never produces (an "unnormal") compares as a NaN, so the finiteness check
          // refuses it too.
          long double value = 0;
          std::memcpy(&value, at, 10);
          values[c] = value;
        }
      }
      table.Add(values, "row " + std::to_string(row));
    }
  }
  char extra;
  if (in.Read(&extra, 1) != 0)
    in.Fail("bytes after the array's " + std::to_string(rows) + " rows");
}

std::size_t ReadTable(Input& in, const std::vector<TableLayout>& layouts, const RowSink& row) {
  std::string head(kNpyMagic.size(), '\0');
  head.resize(in.Read(head.data(), head.size()));
  Table table(in, layouts, row);
  if (head == kNpyMagic) {
    head.resize(8);
    if (in.Read(head.data() + 6, 2) != 2)
      in.Fail("not a numpy file of a known version");
    ReadNpy(head, in, layouts, table);
  } else {
    if (head.starts_with(kByteOrderMark))
      head.erase(0, kByteOrderMark.size());
    ReadCsv(std::move(head), in, table);
  }
  if (table.Rows() == 0)
    in.Fail("no points");
  return table.Layout();
}

void Open(Input& in, const std::string& path) {
  in.owned.reset(std::fopen(path.c_str(), "rb"));
  if (!in.owned)
    in.Fail(std::string("cannot be opened: ") + std::strerror(errno));
  in.file = in.owned.get();
}

}  // namespace

std::vector<Vector3> ReadPointsFile(const std::string& path) {
  static const std::vector<TableLayout> kPoints = {
      {{"x", "a coordinate"}, {"y", "a coordinate"}, {"z", "a coordinate"}}};
  Input in{"--points " + (path == "-" ? std::string("(stdin)") : Quoted(path)), stdin};
  if (path != "-")
    Open(in, path);
  std::vector<Vector3> points;
  ReadTable(in, kPoints,
            {[&](std::span<const long double> v) {
               points.push_back({v[0], v[1], v[2]});
             },
             [&](std::size_t rows) { points.reserve(rows); }});
  return points;
}

std::size_t ReadTableFile(const std::string& path, const std::string& shown,
                          const std::vector<TableLayout>& layouts, const RowSink& row) {
  Input in{shown, nullptr};
  Open(in, path);
  return ReadTable(in, layouts, row);
}

}  // namespace tessavar::cli
