// Bot reports: run records to and from JSON, and the summary statistics.
#include "bot/bot_report.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace pel::bot {
namespace {

// Turns one run record into JSON and back, and condenses many runs into statistics and then into
// text. RunToJson and RunFromJson must agree on their key names, so a key renamed in one has to be
// renamed in the other. Summary works on records and builds its JSON object with the helpers here;
// SummaryText reads only that object, which ties those two together in the same way. No state is
// kept between calls.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  // v is a by-value copy, so sorting leaves the caller's order alone.
  std::sort(v.begin(), v.end());
  // The quantile is interpolated between neighbouring values: for {1, 2, 3, 4} and q 0.25, pos is
  // 0.75, i 0 and f 0.75, giving 1 * 0.25 + 2 * 0.75 = 1.75. Without the early return, size() - 1
  // would wrap on an empty list.
  double pos = q * static_cast<double>(v.size() - 1);
  size_t i = static_cast<size_t>(pos);
  double f = pos - static_cast<double>(i);
  // At q = 1 the index is already the last one, so there is no upper neighbour to blend with.
  return i + 1 < v.size() ? v[i] * (1 - f) + v[i + 1] * f : v[i];
}

// An empty list gives zeros throughout, since min_element and max_element would return an end
// iterator that must not be read.
nlohmann::json Spread(const std::vector<double>& v) {
  return {{"median", Quantile(v, 0.5)},
          {"min", v.empty() ? 0 : *std::min_element(v.begin(), v.end())},
          {"q1", Quantile(v, 0.25)},
          {"q3", Quantile(v, 0.75)},
          {"max", v.empty() ? 0 : *std::max_element(v.begin(), v.end())}};
}

}  // namespace

nlohmann::json RunToJson(const BotRunRecord& run) {
  nlohmann::json placements = nlohmann::json::array();
  for (const auto& p : run.placements) placements.push_back({{"kind", p.kind}, {"score", p.score}, {"island", p.island}});
  // Room for sixteen hex digits and the terminator. Text keeps all 64 bits, where JSON readers
  // that hold numbers as doubles lose precision above 2^53.
  char fingerprint[17];
  std::snprintf(fingerprint, sizeof fingerprint, "%016llx", static_cast<unsigned long long>(run.fingerprint));
  return {{"seed", run.seed},
          {"startIsland", run.startIsland},
          {"islandsReached", run.islandsReached},
          {"scorePerIsland", run.scorePerIsland},
          {"finalScore", run.finalScore},
          {"resumed", run.resumed},
          {"scoreAtStart", run.scoreAtStart},
          {"placementCount", run.placements.size()},
          {"placements", placements},
          {"packsOpened", run.packsOpened},
          {"packsOffered", run.packsOffered},
          {"frames", run.frames},
          {"wallSeconds", run.wallSeconds},
          {"ending", run.ending},
          {"violations", run.violations},
          {"residentKiB", run.residentKiB},
          {"fingerprint", fingerprint}};
}

// A missing key takes the default given here, while a value of an incompatible type makes the JSON
// library throw. placementCount is not read, as the placements list carries its own size.
BotRunRecord RunFromJson(const nlohmann::json& j) {
  BotRunRecord r;
  r.seed = j.value("seed", 0u);
  r.startIsland = j.value("startIsland", 1);
  r.islandsReached = j.value("islandsReached", 1);
  r.scorePerIsland = j.value("scorePerIsland", std::vector<int>{});
  r.finalScore = j.value("finalScore", 0);
  r.resumed = j.value("resumed", false);
  r.scoreAtStart = j.value("scoreAtStart", 0);
  if (j.contains("placements"))
    for (const auto& p : j["placements"]) r.placements.push_back({p.value("kind", ""), p.value("score", 0), p.value("island", 1)});
  r.packsOpened = j.value("packsOpened", 0);
  r.packsOffered = j.value("packsOffered", std::vector<std::string>{});
  r.frames = j.value("frames", 0L);
  r.wallSeconds = j.value("wallSeconds", 0.0);
  r.ending = j.value("ending", "");
  r.violations = j.value("violations", std::vector<std::string>{});
  r.residentKiB = j.value("residentKiB", 0L);
  r.fingerprint = std::strtoull(j.value("fingerprint", "0").c_str(), nullptr, 16);
  return r;
}

nlohmann::json Summary(const std::vector<BotRunRecord>& runs) {
  std::vector<double> islands, scores;
  // Ordered maps make the rows come out sorted by name, whatever the order of the runs.
  std::map<std::string, std::pair<int, long>> kinds;  // placements, total score
  std::map<std::string, int> offered, endings;
  size_t placements = 0;
  double wall = 0;
  for (const auto& r : runs) {
    islands.push_back(r.islandsReached);
    scores.push_back(r.finalScore);
    for (const auto& p : r.placements) {
      auto& k = kinds[p.kind];
      ++k.first;
      k.second += p.score;
    }
    for (const auto& o : r.packsOffered) ++offered[o];
    ++endings[r.ending];
    placements += r.placements.size();
    wall += r.wallSeconds;
  }
  nlohmann::json kindRows = nlohmann::json::array();
  // The share is a fraction, not a percentage: 5 of 20 placements give 0.25, which SummaryText
  // multiplies by 100.
  for (const auto& [name, k] : kinds)
    kindRows.push_back({{"kind", name},
                        {"placements", k.first},
                        {"share", placements ? static_cast<double>(k.first) / static_cast<double>(placements) : 0.0},
                        {"meanScore", k.first ? static_cast<double>(k.second) / k.first : 0.0}});
  return {{"runs", runs.size()},
          {"islandsReached", Spread(islands)},
          {"finalScore", Spread(scores)},
          {"placements", placements},
          {"placementsPerSecond", wall > 0 ? static_cast<double>(placements) / wall : 0.0},
          {"endings", endings},
          {"packsOffered", offered},
          {"kinds", kindRows}};
}

// Expects an object made by Summary: operator[] on a const JSON object does not tolerate a missing
// key.
std::string SummaryText(const nlohmann::json& s) {
  std::string out;
  char line[256];
  auto spread = [&](const char* what, const nlohmann::json& v) {
    std::snprintf(line, sizeof line, "%s: median %.1f (min %.0f, quartiles %.1f to %.1f, max %.0f)\n", what,
                  v["median"].get<double>(), v["min"].get<double>(), v["q1"].get<double>(), v["q3"].get<double>(),
                  v["max"].get<double>());
    out += line;
  };
  std::snprintf(line, sizeof line, "%zu runs, %zu placements (%.1f per second)\n", s["runs"].get<size_t>(),
                s["placements"].get<size_t>(), s["placementsPerSecond"].get<double>());
  out += line;
  spread("islands reached", s["islandsReached"]);
  spread("final score", s["finalScore"]);
  out += "endings:";
  for (const auto& [k, v] : s["endings"].items()) out += " " + k + " " + std::to_string(v.get<int>()) + ";";
  out += "\n\n| kind | placements | share | mean score |\n|---|---:|---:|---:|\n";
  for (const auto& k : s["kinds"]) {
    std::snprintf(line, sizeof line, "| %s | %d | %.1f %% | %.2f |\n", k["kind"].get<std::string>().c_str(),
                  k["placements"].get<int>(), 100.0 * k["share"].get<double>(), k["meanScore"].get<double>());
    out += line;
  }
  return out;
}

}  // namespace pel::bot
