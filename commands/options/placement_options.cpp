// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/placement_options.h"

#include <cmath>
#include <set>
#include <string_view>

#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"
#include "text/echo_text.h"

namespace tessavar::options {

namespace {

// The most names a refusal lists when none is near the name given: a cage of four-coil sets has
// twelve.
constexpr std::size_t kMaxListedNames = 12;

// One --place text split at its first '=': the coil's name, and the placement its numbers give.
// `form` is the text's form as the refusal names it ("COIL=DX,DY,DZ[,RX,RY,RZ]").
struct PlaceText {
  std::string name;
  std::string numbers;
};

PlaceText SplitPlace(const std::string& place, const char* form) {
  const std::size_t equals = place.find('=');
  if (equals == std::string::npos)
    throw OptionError("--place '" + place + "' is not of the form " + form);
  return {place.substr(0, equals), place.substr(equals + 1)};
}

analysis::Placement PlacementOf(const std::string& place, const PlaceText& text) {
  return ParseCoilPlacement(SplitOptionValue(text.numbers, ','), "--place '" + place + "'",
                            "--place");
}

CoilIndex CoilNamed(const std::string& name, const std::string& place) {
  for (CoilIndex k : kCoils)
    if (name == CoilName(k))
      return k;
  throw OptionError("--place '" + place + "': no coil is called '" + name +
                    "' (the coils are LOW, CENTER, HIGH)");
}

// The refusal's hint for a name no coil of the system has: the name nearest it, else the names.
std::string NamesHint(const std::string& name, const analysis::System& system) {
  std::vector<std::string_view> names;
  for (const analysis::SystemCoil& coil : system.coils)
    names.push_back(coil.name);
  const std::string nearest = NearestName(name, names.data(), names.size());
  if (!nearest.empty())
    return " (did you mean " + Quoted(nearest) + "?)";
  std::string listed;
  for (std::size_t k = 0; k < names.size() && k < kMaxListedNames; ++k)
    listed += (k == 0 ? "" : ", ") + Quoted(names[k]);
  if (names.size() > kMaxListedNames)
    listed += " and " + std::to_string(names.size() - kMaxListedNames) + " more";
  return " (the coils are " + listed + ")";
}

}  // namespace

analysis::Placement ParseCoilPlacement(const std::vector<std::string>& parts,
                                       const std::string& given, const std::string& option) {
  if (parts.size() != 3 && parts.size() != 6)
    throw OptionError(given + " needs 3 shifts or 3 shifts and 3 angles, not " +
                      std::to_string(parts.size()) + " numbers");
  static constexpr const char* kNames[6] = {"dx", "dy", "dz", "rx", "ry", "rz"};
  long double v[6] = {0, 0, 0, 0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The reader gives finite numbers only; an angle of any size turns the coil well (its sine
    // and cosine are reduced exactly), a shift beyond the reach takes the coil out of the system.
    v[i] = ParseOptionNumber(parts[i], option);
    if (i < 3 && !(std::fabs(v[i]) <= kMaxCoordinate))
      throw OptionError(given + ": the shift " + kNames[i] + " '" + parts[i] +
                        "' lies beyond ±1E6 m");
  }
  return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

analysis::CoilsAsBuilt ParsePlacements(const std::vector<std::string>& places) {
  analysis::CoilsAsBuilt built;
  std::set<CoilIndex> seen;
  for (const std::string& place : places) {
    const PlaceText text = SplitPlace(place, "COIL=DX,DY,DZ[,RX,RY,RZ]");
    const CoilIndex k = CoilNamed(text.name, place);
    if (!seen.insert(k).second)
      throw OptionError(std::string("--place: the coil ") + CoilName(k) + " is placed twice");
    built[k].place = PlacementOf(place, text);
  }
  return built;
}

analysis::SystemAsBuilt ParseSystemPlacements(const std::vector<std::string>& places,
                                              const analysis::System& system) {
  if (places.empty())
    return {};
  analysis::SystemAsBuilt built(system.coils.size());
  std::set<std::size_t> seen;
  for (const std::string& place : places) {
    const PlaceText text = SplitPlace(place, "NAME=DX,DY,DZ[,RX,RY,RZ]");
    const std::optional<std::size_t> k = system.CoilIndex(text.name);
    if (!k)
      throw OptionError("--place '" + place + "': no coil is called '" + text.name + "'" +
                        NamesHint(text.name, system));
    if (!seen.insert(*k).second)
      throw OptionError("--place: the coil " + Quoted(text.name) + " is placed twice");
    built[*k].place = PlacementOf(place, text);
  }
  return built;
}

}  // namespace tessavar::options
