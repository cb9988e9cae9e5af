// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/campaign_currents.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "analysis/calibration/measurement.h"
#include "commands/options/system_file.h"
#include "text/echo_text.h"

namespace tessavar::options {

// Reorders pairs of circuit name and current into a plain list that follows system.circuits. The
// first loop collects the names for the messages, the second puts each given current in its
// circuit's slot, and the last refuses a slot left open. With circuits Z, X, Y and given X=2, Z=1,
// Y=3 the result is 1, 2, 3.
std::vector<long double> CurrentsByCircuit(
    const analysis::System& system, const std::vector<std::pair<std::string, long double>>& given) {
  std::vector<std::string_view> names;
  std::string list;
  for (const analysis::Circuit& c : system.circuits) {
    names.push_back(c.name);
    list += (list.empty() ? "" : ", ") + EchoText(c.name);
  }
  // An empty slot means not given yet, which a plain number could not tell from a current of 0 A.
  std::vector<std::optional<long double>> currents(system.circuits.size());
  for (const auto& [name, current] : given) {
    const std::optional<std::size_t> c = system.CircuitIndex(name);
    if (!c)
      throw analysis::CampaignError(Quoted(name) + " is none of the system's circuits (" + list +
                                    ")" + DidYouMean(name, names.data(), names.size()));
    if (currents[*c])
      throw analysis::CampaignError("the circuit " + Quoted(name) + " is given twice");
    // The limit itself is accepted in either direction; NaN and the infinities are refused.
    if (!(std::isfinite(current) && std::fabs(current) <= kMaxSystemCurrent))
      throw analysis::CampaignError("the current of the circuit " + Quoted(name) +
                                    " must lie within +-1E12 A");
    currents[*c] = current;
  }
  std::vector<long double> amperes;
  for (std::size_t c = 0; c < currents.size(); ++c) {
    if (!currents[c])
      throw analysis::CampaignError("no current for the circuit " + Quoted(names[c]) +
                                    ": a set gives every circuit's current (the circuits: " + list +
                                    ")");
    amperes.push_back(*currents[c]);
  }
  return amperes;
}

}  // namespace tessavar::options
