// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/calibration/measurement.h"
#include "analysis/system/system.h"

namespace tessavar::cli {

// A campaign file is small: a system's name, a sigma and a few sets.
inline constexpr std::size_t kMaxCampaignFileBytes = 1 << 20;
inline constexpr std::size_t kMaxCampaignSets = 10000;

// What the points files of a campaign hold: the measured field (fit) or only the planned points
// (plan).
enum class CampaignUse { kFit, kPlan };

// A measurement campaign as its file describes it: the nominal system and its sets, the
// currents in the system's circuit order.
struct Campaign {
  analysis::System system;
  std::vector<analysis::MeasurementSet> sets;
  std::vector<std::string> pointsFiles;  // each set's, as the campaign file names it
};

// The campaign of a JSON file:
//   {"system": "cage.json", "sigma": 1e-8,
//    "sets": [{"currents": {"Z": 0, "X": 0}, "points": "off.csv"},
//             {"currents": {"Z": 1.5, "X": 0}, "points": "z_on.csv"}]}
// - "system" names a system file or a three-coil design file: a JSON object with a "coils" or
//   a "circuits" key is read as a system file (as --system reads one), any other as a design
//   file (as --design reads one, over the window's default texts, calculated and taken as its
//   system: coils LOW, CENTER, HIGH on circuit I).
// - "sigma" (T, above 0) is the standard uncertainty of each measured component where a points
//   file has no sigma column; it may be left out when every points file has one.
// - "sets": at least one; each gives the current (A) of every circuit of the system, and no
//   other, and its points file.
// A points file is CSV or .npy as `field --points` reads one, of the columns x,y,z,Bx,By,Bz
// and optionally sigma (m, T, T), with the optional header line naming them. To plan, a file
// may also be x,y,z or x,y,z,sigma; its field columns, if any, are read (every value finite)
// but not used. Paths are relative to the campaign file's folder unless absolute. No key beyond
// these is taken. Throws UsageError naming the campaign file and, for a set's fault, the set
// (from 1) and its points file with the line; RefusedDesign for a design file whose design the
// window refuses.
Campaign ReadCampaignFile(const std::string& path, CampaignUse use);

}  // namespace tessavar::cli
