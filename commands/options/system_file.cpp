// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/system_file.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "calc/coil_system.h"
#include "commands/bounded_file.h"
#include "commands/exact_json.h"
#include "commands/options/option_numbers.h"
#include "text/echo_text.h"
#include "text/format_round_trip.h"

namespace tessavar::options {

namespace {

using analysis::Circuit;
using analysis::CoilWinding;
using analysis::System;
using analysis::SystemCoil;

using Json = ExactJson;

// Reads a system of circuits and coils from JSON and writes one back as text. ReadSystemFile
// fetches the text, ParseSystemText parses it, SystemOf builds a System while checking mostly
// structure, and SystemProblem then checks the values. A structural fault travels as Fault,
// without the file's name, until ParseSystemText adds the name and throws SystemFileError.
// SystemFileText writes the keys that SystemOf and CoilOf read, so both sides must change
// together. The format itself nests four deep: the top object, the coils, one coil, its side or
// winding.
constexpr int kMaxSystemNesting = 8;

// A fault of the file's structure: what() is the part after the file's name.
class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a value sits: "coil 'Z1': 'side'" or "circuit 'X': 'current'".
struct Place {
  std::string owner;  // "coil 'Z1'", "circuit 'X'", "" for the top level
  std::string Of(std::string_view key) const {
    return (owner.empty() ? "" : owner + ": ") + Quoted(key);
  }
};

// Checks the type before converting, so a number written as a string is refused with its place.
// Range is left to SystemProblem.
long double NumberAt(const Json& v, const Place& at, std::string_view key) {
  if (!v.is_number())
    throw Fault(at.Of(key) + " is " + JsonTypeName(v) + ", not a number");
  return v.get<long double>();
}

std::string TextAt(const Json& v, const Place& at, std::string_view key) {
  if (!v.is_string())
    throw Fault(at.Of(key) + " is " + JsonTypeName(v) + ", not a text");
  return v.get<std::string>();
}

// Takes exactly N elements, neither fewer nor more. A bad element is reported under the key of the
// whole array, and `what` is the expected form that the message shows.
template <std::size_t N>
std::array<long double, N> NumbersAt(const Json& v, const Place& at, std::string_view key,
                                     std::string_view what) {
  if (!v.is_array() || v.size() != N)
    throw Fault(at.Of(key) + " must be " + std::string(what));
  std::array<long double, N> out{};
  for (std::size_t i = 0; i < N; ++i)
    out[i] = NumberAt(v[i], at, key);
  return out;
}

// Refusing unknown keys makes a misspelt optional key, such as "windings", an error; otherwise the
// coil would quietly load without its winding.
void RefuseUnknownKeys(const Json& object, const Place& at,
                       std::initializer_list<std::string_view> known) {
  if (const std::optional<std::string> unknown = UnknownKeyMessage(object, known))
    throw Fault((at.owner.empty() ? "" : at.owner + ": ") + *unknown);
}

// The result refers into `object`, which must outlive it.
const Json& Required(const Json& object, const Place& at, const char* key) {
  const auto it = object.find(key);
  if (it == object.end())
    throw Fault((at.owner.empty() ? "" : at.owner + ": ") + "the key " + Quoted(key) +
                " is missing");
  return *it;
}

CoilWinding WindingOf(const Json& w, const Place& at) {
  if (!w.is_object())
    throw Fault(at.Of("winding") + " is " + JsonTypeName(w) + ", not an object");
  // The owner is extended by the key, so a fault inside reads "coil 'Z1': 'winding': 'wire' is
  // ...". All five keys are required: a winding is given whole or not at all.
  RefuseUnknownKeys(w, {at.owner + ": 'winding'"},
                    {"thickness", "height", "wire", "resistivity", "density"});
  const Place in{at.owner + ": 'winding'"};
  return CoilWinding{.thickness = NumberAt(Required(w, in, "thickness"), in, "thickness"),
                     .height = NumberAt(Required(w, in, "height"), in, "height"),
                     .wire = NumberAt(Required(w, in, "wire"), in, "wire"),
                     .resistivity = NumberAt(Required(w, in, "resistivity"), in, "resistivity"),
                     .density = NumberAt(Required(w, in, "density"), in, "density")};
}

SystemCoil CoilOf(const Json& c, std::size_t index) {
  // Until the name is read, a fault can name the coil only by its position, counted from 1: index
  // 2 is "coil 3".
  const Place numbered{"coil " + std::to_string(index + 1)};
  if (!c.is_object())
    throw Fault(numbered.owner + " is " + JsonTypeName(c) + ", not an object");
  SystemCoil coil;
  coil.name = TextAt(Required(c, numbered, "name"), numbered, "name");
  // From here on faults name the coil itself, which is why the name is read before the unknown
  // keys are looked for.
  const Place at{"coil " + Quoted(coil.name)};
  RefuseUnknownKeys(c, at,
                    {"name", "circuit", "side", "turns", "centre", "axis", "rotation", "winding"});
  coil.circuit = TextAt(Required(c, at, "circuit"), at, "circuit");
  const auto side = NumbersAt<2>(Required(c, at, "side"), at, "side", "[a, b], two lengths in m");
  coil.a = side[0];
  coil.b = side[1];
  coil.turns = NumberAt(Required(c, at, "turns"), at, "turns");
  const auto centre =
      NumbersAt<3>(Required(c, at, "centre"), at, "centre", "[x, y, z], three coordinates in m");
  coil.centre = {centre[0], centre[1], centre[2]};
  // The two keys are alternatives, and with neither the pose stays as SystemCoil sets it up.
  const bool hasAxis = c.contains("axis");
  if (hasAxis && c.contains("rotation"))
    throw Fault(at.owner + ": give either 'axis' or 'rotation', not both");
  if (hasAxis) {
    const std::string axis = TextAt(c["axis"], at, "axis");
    if (axis != "x" && axis != "y" && axis != "z")
      throw Fault(at.Of("axis") + " is " + Quoted(axis) + ", none of \"x\", \"y\" or \"z\"");
    // The test above leaves only one-letter texts, so the first character is the whole axis.
    coil.pose.axis = axis[0];
  } else if (c.contains("rotation")) {
    const auto r =
        NumbersAt<3>(c["rotation"], at, "rotation", "[rx, ry, rz], three angles in degrees");
    // byAxis decides which half of the pose counts: SystemProblem and SystemFileText look at the
    // rotation only when it is false.
    coil.pose.byAxis = false;
    coil.pose.rotation = {r[0], r[1], r[2]};
  }
  if (c.contains("winding"))
    coil.winding = WindingOf(c["winding"], at);
  return coil;
}

System SystemOf(const Json& top) {
  if (!top.is_object())
    throw Fault("is not a JSON object of circuits and coils");
  const Place at{};
  RefuseUnknownKeys(top, at, {"mu0", "circuits", "coils"});
  System system;
  // Without the key, mu0 keeps the value that System starts with.
  if (top.contains("mu0")) {
    const std::string name = TextAt(top["mu0"], at, "mu0");
    const auto constant = analysis::MagneticConstantNamed(name);
    if (!constant)
      throw Fault("'mu0' is " + Quoted(name) + ", neither \"window\" nor \"codata2018\"");
    system.mu0 = *constant;
  }
  const Json& circuits = Required(top, at, "circuits");
  if (!circuits.is_object() || circuits.empty())
    throw Fault("'circuits' must be an object of at least one circuit, each {\"current\": A}");
  // The count is tested before the loop, so an oversized file is refused before any circuit is
  // built. The text starts with "has " because ParseSystemText joins such a fault to the file's
  // name as one sentence.
  if (circuits.size() > kMaxSystemCoils)
    throw Fault("has more than " + std::to_string(kMaxSystemCoils) + " circuits");
  for (const auto& [name, value] : circuits.items()) {
    const Place in{"circuit " + Quoted(name)};
    if (!value.is_object())
      throw Fault(in.owner + " is " + JsonTypeName(value) + ", not an object {\"current\": A}");
    RefuseUnknownKeys(value, in, {"current"});
    Circuit circuit{.name = name};
    // The current may be left out, and the circuit then keeps its default; `{}` is a valid
    // circuit.
    if (value.contains("current"))
      circuit.current = NumberAt(value["current"], in, "current");
    system.circuits.push_back(circuit);
  }
  const Json& coils = Required(top, at, "coils");
  if (!coils.is_array() || coils.empty())
    throw Fault("'coils' must be an array of at least one coil");
  if (coils.size() > kMaxSystemCoils)
    throw Fault("has more than " + std::to_string(kMaxSystemCoils) + " coils");
  // Coils keep the order of the file, and the index passed on serves only to number a coil in
  // messages.
  for (std::size_t i = 0; i < coils.size(); ++i)
    system.coils.push_back(CoilOf(coils[i], i));
  return system;
}

bool Finite(long double v) {
  return std::isfinite(v);
}

// The shortest text that reads back as v, whatever the process locale: "0.01", not the 21 digits
// of the round-trip form.
std::string Length(long double v) {
  // The shortest form of an 80-bit number has at most 21 digits besides sign, point and exponent,
  // so 64 characters hold it. to_chars writes no terminating zero, hence the string is built from
  // the range up to `end`.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

// A size of a coil or its wire (m, or ohm m and kg/m^3): far beyond any coil at both ends, so that
// the field next to the thinnest coil at the largest current, its square and the resistance of
// the thinnest wire stay within the 80-bit range (a side of 1E-4000 m gave fields of no number).
bool WithinSizes(long double v) {
  // A NaN or an infinity fails here as well, so callers need no test of their own.
  return Finite(v) && v >= 1E-12L && v <= kMaxCoordinate;
}

// A name labels a row of every table and is what --place and --tol take, so it is text that
// prints as it is and that a message repeats whole: what EchoText leaves unchanged (no control
// character, at most kMaxEchoCharacters characters).
std::optional<std::string> NameProblem(const char* kind, const std::string& name) {
  // Tested on its own, since an empty text could not be told from its echo by the comparison
  // below.
  if (name.empty())
    return std::string("a ") + kind + " has an empty name";
  if (EchoText(name) != name)
    return std::string(kind) + " " + Quoted(name) +
           ": the name must be printable text of at most " + std::to_string(kMaxEchoCharacters) +
           " characters";
  return std::nullopt;
}

}  // namespace

// Checks the values of a System however it was built, and returns the first problem found or
// nullopt. Circuits go before coils because each coil's circuit is looked up among the names
// gathered here. The text lacks the file's name, which ParseSystemText puts in front.
std::optional<std::string> SystemProblem(const System& system) {
  if (system.circuits.empty())
    return "there is no circuit";
  if (system.coils.empty())
    return "there is no coil";
  std::set<std::string> circuitNames;
  for (const Circuit& c : system.circuits) {
    const std::string owner = "circuit " + Quoted(c.name);
    if (const auto problem = NameProblem("circuit", c.name))
      return problem;
    if (!circuitNames.insert(c.name).second)
      return owner + " is given twice";
    // The magnitude is bounded, so a negative current is accepted, and so is 0. The turns below
    // follow the same rule.
    if (!(Finite(c.current) && std::fabs(c.current) <= kMaxSystemCurrent))
      return owner + ": 'current' must lie within +-1E12 A";
  }
  std::set<std::string> coilNames;
  for (const SystemCoil& c : system.coils) {
    const std::string owner = "coil " + Quoted(c.name);
    if (const auto problem = NameProblem("coil", c.name))
      return problem;
    if (!coilNames.insert(c.name).second)
      return owner + " is given twice";
    // circuitNames is complete by now, so a coil may refer to any circuit of the system wherever
    // it stands.
    if (!circuitNames.contains(c.circuit))
      return owner + ": 'circuit' " + Quoted(c.circuit) + " is none of the system's circuits";
    if (!(WithinSizes(c.a) && WithinSizes(c.b)))
      return owner + ": 'side' must be two lengths from 1E-12 m to 1E6 m";
    if (!(Finite(c.turns) && std::fabs(c.turns) <= kMaxSystemTurns))
      return owner + ": 'turns' must lie within +-1E12";
    for (int i = 0; i < 3; ++i)
      if (!(Finite(c.centre[i]) && std::fabs(c.centre[i]) <= kMaxCoordinate))
        return owner + ": 'centre' must be three coordinates within +-1E6 m";
    // Only the half of the pose in use is checked; an unused rotation or axis cannot cause a
    // refusal.
    if (c.pose.byAxis && c.pose.axis != 'x' && c.pose.axis != 'y' && c.pose.axis != 'z')
      return owner + ": 'axis' must be \"x\", \"y\" or \"z\"";
    if (!c.pose.byAxis)
      for (int i = 0; i < 3; ++i)
        if (!(Finite(c.pose.rotation[i]) && std::fabs(c.pose.rotation[i]) <= 1E6L))
          return owner + ": 'rotation' must be three angles within +-1E6 degrees";
    // The rest concerns the winding alone, and a coil without one is done.
    if (!c.winding)
      continue;
    const CoilWinding& w = *c.winding;
    const std::pair<const char*, long double> values[] = {{"thickness", w.thickness},
                                                          {"height", w.height},
                                                          {"wire", w.wire},
                                                          {"resistivity", w.resistivity},
                                                          {"density", w.density}};
    // This must precede the packing below: with each size at least 1E-12, the section it divides
    // by cannot be 0.
    for (const auto& [key, v] : values)
      if (!WithinSizes(v))
        return owner + ": 'winding': '" + key + "' must be from 1E-12 to 1E6";
    // The ring's hole: the winding is thinner than the mean turn's shorter side.
    if (!(w.thickness < std::min(c.a, c.b)))
      return owner + ": 'winding': 'thickness' " + Length(w.thickness) +
             " m leaves no hole inside the mean turn " + Length(c.a) + " x " + Length(c.b) + " m";
    // One turn takes pi D^2 / 4 of the section, as the window counts turns.
    const long double packing =
        std::fabs(c.turns) * (kPi * w.wire * w.wire / 4) / (w.thickness * w.height);
    // A section of 0.01 x 0.01 m is 1E-4 m^2 and a turn of 0.001 m wire takes about 7.85E-7 m^2:
    // 100 turns fill 0.785 of it and pass, 200 would need 1.57 and are refused.
    if (!(packing <= 1))
      return owner + ": 'winding' cannot hold " + Length(std::fabs(c.turns)) + " turns of " +
             Length(w.wire) + " m wire in " + Length(w.thickness) + " x " + Length(w.height) + " m";
  }
  return std::nullopt;
}

// `path` only names the file in messages; nothing is opened here. The steps run from size to JSON
// to structure to values, and each relies on the one before.
System ParseSystemText(std::string_view text, const std::string& path) {
  const std::string name = "the system file " + Quoted(path);
  if (text.size() > kMaxSystemFileBytes)
    throw SystemFileError(name + " is larger than 4 MiB");
  Json top;
  try {
    top = ParseExactJson(text, kMaxSystemNesting);
  } catch (const ExactJsonError& e) {
    // The parser's message is appended with no separator, so it has to bring its own.
    throw SystemFileError(name + e.what());
  }
  System system;
  try {
    system = SystemOf(top);
  } catch (const Fault& f) {
    // A fault about the file as a whole continues the sentence: "the system file 'a.json' is not a
    // JSON object of circuits and coils". One about a part follows a colon: "the system file
    // 'a.json': the key 'coils' is missing".
    const std::string what = f.what();
    throw SystemFileError(
        name + (what.starts_with("is ") || what.starts_with("has ") ? " " : ": ") + what);
  }
  if (const auto problem = SystemProblem(system))
    throw SystemFileError(name + ": " + *problem);
  return system;
}

// Callers see a single exception type for a file that cannot be read and one that is malformed:
// BoundedFileError is converted with its message kept, while a SystemFileError from the parsing
// passes through untouched.
System ReadSystemFile(const std::string& path) {
  try {
    return ParseSystemText(ReadBoundedFile(path, "system file", kMaxSystemFileBytes), path);
  } catch (const BoundedFileError& e) {
    throw SystemFileError(e.what());
  }
}

namespace {

// Quotes and escapes a name as a JSON string. Non-ASCII characters stay as they are, and bytes
// that are not valid UTF-8 become the replacement character, where the library's default would
// throw.
std::string JsonText(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Adds to `out` in place; two values give "[v0, v1]", with the separator written before each value
// but the first.
void AppendNumbers(std::string& out, std::initializer_list<long double> values) {
  out += "[";
  bool first = true;
  for (long double v : values) {
    if (!first)
      out += ", ";
    first = false;
    AppendRoundTrip(out, v);
  }
  out += "]";
}

}  // namespace

// Builds the text by hand so that numbers go through AppendRoundTrip. It checks nothing: the
// values should already satisfy SystemProblem, since JSON has no form for a NaN or an infinity.
std::string SystemFileText(const System& system) {
  std::string out = "{\n  \"mu0\": \"" + std::string(MagneticConstantName(system.mu0)) + "\",\n";
  out += "  \"circuits\": {";
  for (std::size_t c = 0; c < system.circuits.size(); ++c) {
    // The comma goes in front of each entry after the first, because JSON allows none after the
    // last.
    out += c == 0 ? "\n    " : ",\n    ";
    out += JsonText(system.circuits[c].name) + ": {\"current\": ";
    AppendRoundTrip(out, system.circuits[c].current);
    out += "}";
  }
  out += "\n  },\n  \"coils\": [";
  for (std::size_t k = 0; k < system.coils.size(); ++k) {
    const SystemCoil& c = system.coils[k];
    out += k == 0 ? "\n    " : ",\n    ";
    out += "{\"name\": " + JsonText(c.name) + ", \"circuit\": " + JsonText(c.circuit) +
           ",\n     \"side\": ";
    AppendNumbers(out, {c.a, c.b});
    out += ", \"turns\": ";
    AppendRoundTrip(out, c.turns);
    out += ",\n     \"centre\": ";
    AppendNumbers(out, {c.centre[0], c.centre[1], c.centre[2]});
    // Exactly one of the two keys is written, as CoilOf refuses a coil that has both.
    if (c.pose.byAxis) {
      out += ", \"axis\": \"" + std::string(1, c.pose.axis) + "\"";
    } else {
      out += ", \"rotation\": ";
      AppendNumbers(out, {c.pose.rotation[0], c.pose.rotation[1], c.pose.rotation[2]});
    }
    // An absent winding is left out altogether; CoilOf sets one only when the key is there, so the
    // coil reads back without it.
    if (c.winding) {
      const CoilWinding& w = *c.winding;
      out += ",\n     \"winding\": {\"thickness\": ";
      AppendRoundTrip(out, w.thickness);
      out += ", \"height\": ";
      AppendRoundTrip(out, w.height);
      out += ", \"wire\": ";
      AppendRoundTrip(out, w.wire);
      out += ", \"resistivity\": ";
      AppendRoundTrip(out, w.resistivity);
      out += ", \"density\": ";
      AppendRoundTrip(out, w.density);
      out += "}";
    }
    out += "}";
  }
  out += "\n  ]\n}\n";
  return out;
}

}  // namespace tessavar::options
