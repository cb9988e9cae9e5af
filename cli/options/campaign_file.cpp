// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/options/campaign_file.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "analysis/system/system_of_design.h"
#include "cli/options/design_inputs.h"
#include "cli/options/points_file.h"
#include "cli/options/usage_error.h"
#include "commands/bounded_file.h"
#include "commands/calculated_design.h"
#include "commands/design_file.h"
#include "commands/exact_json.h"
#include "commands/options/campaign_currents.h"
#include "commands/options/system_file.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

using Json = ExactJson;

// top { sets [ set { currents { } } ] }, with room to spare.
constexpr int kMaxCampaignNesting = 8;

// Where the reading is: every message starts with the campaign file and, in a set, the set.
class Place {
 public:
  explicit Place(std::string campaign) : campaign_(std::move(campaign)) {}
  // The index counts from 0 and the message from 1, so InSet(1) is shown as "set 2". The result is
  // a copy, so the place it is called on still stands for the whole file.
  Place InSet(std::size_t index) const {
    Place set = *this;
    set.set_ = "set " + std::to_string(index + 1);
    return set;
  }
  // "the campaign file 'c.json': set 2"
  std::string Prefix() const {
    return "the campaign file " + Quoted(campaign_) + (set_.empty() ? "" : ": " + set_);
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw UsageError(Prefix() + ": " + what);
  }
  // A path of the file as given, taken from the campaign file's folder unless absolute.
  std::string Resolve(const std::string& path) const {
    // For the campaign "runs/c.json" the name "off.csv" becomes "runs/off.csv". A campaign given
    // without a folder has an empty parent path, so the name stays as written and is looked up in
    // the working directory.
    const std::filesystem::path given(path);
    if (given.is_absolute())
      return path;
    return (std::filesystem::path(campaign_).parent_path() / given).string();
  }

 private:
  std::string campaign_;
  // Empty while the keys of the whole file are read; Prefix then leaves the set out.
  std::string set_;
};

// Runs before the keys of an object are read: a misspelt optional key such as "sigma" would
// otherwise pass for one left out.
void RefuseUnknownKeys(const Json& object, const Place& at,
                       std::initializer_list<std::string_view> known) {
  if (const std::optional<std::string> unknown = UnknownKeyMessage(object, known))
    at.Fail(*unknown);
}

// The reference points into `object`, which must outlive it; ReadCampaignFile keeps the parsed
// file in `top` until the last set is read.
const Json& Required(const Json& object, const Place& at, const char* key) {
  const auto it = object.find(key);
  if (it == object.end())
    at.Fail("the key " + Quoted(key) + " is missing");
  return *it;
}

// A file's name: a text that names something.
std::string FileNameAt(const Json& v, const Place& at, const char* key) {
  if (!v.is_string())
    at.Fail(Quoted(key) + " is " + JsonTypeName(v) + ", not a file name");
  const std::string name = v.get<std::string>();
  if (name.empty())
    at.Fail(Quoted(key) + " is an empty file name");
  return name;
}

Json ParseCampaign(const std::string& text, const Place& at) {
  const std::string name = at.Prefix();
  // The message spells out the value of kMaxCampaignFileBytes (1 << 20 bytes), so the two must
  // change together.
  if (text.size() > kMaxCampaignFileBytes)
    throw UsageError(name + " is larger than 1 MiB");
  Json top;
  try {
    top = ParseExactJson(text, kMaxCampaignNesting);
  } catch (const ExactJsonError& e) {
    // The parser's text is joined on directly, without the ": " that Fail would put between.
    throw UsageError(name + e.what());
  }
  if (!top.is_object())
    throw UsageError(name + " is not a JSON object of a system, a sigma and sets");
  return top;
}

// Whether the text is a system file rather than a design file: a JSON object with a key only a
// system file has. Anything else, or no JSON at all, is told by the reader it is taken for.
bool IsSystemText(const std::string& text) {
  if (text.find('\0') != std::string::npos || JsonNestingDepth(text) > kMaxDesignNesting)
    return true;
  // The last argument turns exceptions off: a text that is no JSON comes back as a discarded
  // value, which the next test sees.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
    return true;
  // An object with neither key goes on as a design file, even an empty one.
  return parsed.contains("coils") || parsed.contains("circuits");
}

// The file is read once and its content, not its name, decides which reader gets the text. The
// readers' own exceptions become a UsageError that starts with the place; RefusedDesign has no
// handler here.
analysis::System SystemOf(const std::string& file, const Place& at) {
  const std::string path = at.Resolve(file);
  try {
    // The kind of the file is not known yet, so the size limit of a system file holds for a design
    // file too.
    const std::string text = ReadBoundedFile(path, "system file", options::kMaxSystemFileBytes);
    if (IsSystemText(text))
      return options::ParseSystemText(text, path);
    DesignTexts texts;
    // The message for an unknown field does not say which file it came from, so it is caught here
    // and given the design file's path.
    try {
      texts = DesignFileTexts(ParseDesignText(text, path));
    } catch (const UsageError& e) {
      at.Fail("the design file " + Quoted(path) + ": " + e.what());  // an unknown field name
    }
    // The false leaves the Merritt layout out: a campaign has no key that could ask for it.
    const CalculatedDesign d = CalculateDesign(texts, false);
    if (d.result.outcome != CommandOutcome::kComputed)
      throw RefusedDesign(at.Prefix() + ": the design file " + Quoted(path) + ": " +
                          RefusalText(d.result));
    return analysis::SystemOfDesign(d.system);
  } catch (const BoundedFileError& e) {
    at.Fail(e.what());
  } catch (const options::SystemFileError& e) {
    at.Fail(e.what());
  } catch (const DesignFileError& e) {
    at.Fail(e.what());
  }
}

// A missing sigma is no fault yet: SetOf refuses it only when a points file has no sigma column
// either.
std::optional<long double> SigmaOf(const Json& top, const Place& at) {
  const auto it = top.find("sigma");
  if (it == top.end())
    return std::nullopt;
  if (!it->is_number())
    at.Fail("'sigma' is " + JsonTypeName(*it) + ", not a number");
  const long double sigma = it->get<long double>();
  if (!(std::isfinite(sigma) && sigma > 0))
    at.Fail("'sigma' must be a standard uncertainty above 0 T");
  return sigma;
}

// Each value is checked to be a number before the names go to CurrentsByCircuit, so a value of the
// wrong type is reported ahead of a fault found in matching the circuits.
std::vector<long double> CurrentsOf(const Json& currents, const analysis::System& system,
                                    const Place& at) {
  if (!currents.is_object())
    at.Fail("'currents' is " + JsonTypeName(currents) +
            ", not an object of each circuit's current in A");
  std::vector<std::pair<std::string, long double>> given;
  for (const auto& [name, value] : currents.items()) {
    if (!value.is_number())
      at.Fail("'currents': " + Quoted(name) + " is " + JsonTypeName(value) + ", not a number");
    given.emplace_back(name, value.get<long double>());
  }
  try {
    return options::CurrentsByCircuit(system, given);
  } catch (const analysis::CampaignError& e) {
    at.Fail("'currents': " + std::string(e.what()));
  }
}

TableColumn Coordinate(const char* name) {
  return {name, "a coordinate"};
}
TableColumn FieldComponent(const char* name) {
  return {name, "a field component"};
}
// The third member marks the column as positive, so a sigma of 0 or below is refused with its row.
TableColumn Sigma() {
  return {"sigma", "sigma", true};
}

// The layouts of a points file: the measured ones, and for a plan the points alone too.
std::vector<TableLayout> LayoutsOf(CampaignUse use) {
  // The reader tells layouts apart by their number of columns alone, so no two in one list may be
  // equally wide: 6 and 7 for a fit; 3, 4, 6 and 7 for a plan.
  const TableLayout points = {Coordinate("x"), Coordinate("y"), Coordinate("z")};
  TableLayout measured = points;
  for (const char* name : {"Bx", "By", "Bz"})
    measured.push_back(FieldComponent(name));
  TableLayout weighed = measured;
  weighed.push_back(Sigma());
  if (use == CampaignUse::kFit)
    return {measured, weighed};
  TableLayout placed = points;
  placed.push_back(Sigma());
  return {points, placed, measured, weighed};
}

// `file` receives the name as the campaign file writes it, while the resolved path is used for
// reading and in messages.
analysis::MeasurementSet SetOf(const Json& set, const analysis::System& system,
                               std::optional<long double> sigma, CampaignUse use, const Place& at,
                               std::string& file) {
  if (!set.is_object())
    throw UsageError(at.Prefix() + " is " + JsonTypeName(set) +
                     ", not an object {\"currents\": {...}, \"points\": FILE}");
  RefuseUnknownKeys(set, at, {"currents", "points"});
  analysis::MeasurementSet out;
  out.currents = CurrentsOf(Required(set, at, "currents"), system, at);
  file = FileNameAt(Required(set, at, "points"), at, "points");
  const std::string path = at.Resolve(file);
  const std::string shown = at.Prefix() + ": the points file " + Quoted(path);
  // The first row or the header fixes the layout for the whole file, so each row sets the same
  // value here. A file without rows is refused by the reader, so the flag has been set by the time
  // it is tested.
  bool hasSigma = false;
  ReadTableFile(path, shown, LayoutsOf(use),
                {[&](std::span<const long double> row) {
                   out.points.push_back({row[0], row[1], row[2]});
                   hasSigma = row.size() == 4 || row.size() == 7;
                   if (hasSigma)
                     out.sigma.push_back(row.back());
                   // A fit allows only layouts of 6 or 7 columns, so row[3] to row[5] exist. A
                   // plan may have rows of 3 or 4, and leaves the field empty.
                   if (use == CampaignUse::kFit)
                     out.field.push_back({row[3], row[4], row[5]});
                 },
                 [&](std::size_t rows) {
                   // Called only for a numpy array, whose header states its rows; CSV rows grow
                   // the vectors as they come.
                   out.points.reserve(rows);
                   out.field.reserve(use == CampaignUse::kFit ? rows : 0);
                 }});
  // A sigma column wins over the campaign's sigma. Without one, 50 points and a sigma of 1e-8 give
  // 50 entries of 1e-8, so `sigma` is as long as `points` either way.
  if (!hasSigma) {
    if (!sigma)
      throw UsageError(shown + " has no sigma column, and the campaign gives no 'sigma'");
    out.sigma.assign(out.points.size(), *sigma);
  }
  return out;
}

}  // namespace

Campaign ReadCampaignFile(const std::string& path, CampaignUse use) {
  const Place at(path);
  std::string text;
  try {
    text = ReadBoundedFile(path, "campaign file", kMaxCampaignFileBytes);
  } catch (const BoundedFileError& e) {
    throw UsageError(e.what());
  }
  const Json top = ParseCampaign(text, at);
  RefuseUnknownKeys(top, at, {"system", "sigma", "sets"});
  const std::string systemFile = FileNameAt(Required(top, at, "system"), at, "system");
  const std::optional<long double> sigma = SigmaOf(top, at);
  const Json& sets = Required(top, at, "sets");
  if (!sets.is_array() || sets.empty())
    at.Fail(
        "'sets' must be an array of at least one set, each {\"currents\": {...}, "
        "\"points\": FILE}");
  // Checked before the system file or a points file is opened.
  if (sets.size() > kMaxCampaignSets)
    throw UsageError(at.Prefix() + " has more than " + std::to_string(kMaxCampaignSets) + " sets");
  Campaign campaign;
  // The system comes before the sets because each set's currents are matched against its circuits.
  campaign.system = SystemOf(systemFile, at);
  // Sized in advance so that SetOf can write entry i by reference; pointsFiles[i] then belongs to
  // sets[i].
  campaign.pointsFiles.resize(sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i)
    campaign.sets.push_back(
        SetOf(sets[i], campaign.system, sigma, use, at.InSet(i), campaign.pointsFiles[i]));
  return campaign;
}

}  // namespace tessavar::cli
