// `pelvorin bot`: plays whole runs headless, in parallel processes, and writes their records and summary.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bot/bot_player.h"
#include "bot/bot_report.h"
#include "platform/app/app.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace fs = std::filesystem;

namespace {

// Parses the bot command's options, divides the runs among jobs and merges their records into one
// summary. Each job writes JSON lines to its own file, and the parent reads those files once the
// children have ended, so results pass between processes only through files. A single job plays in
// the calling process without a fork. RunBot returns 2 when Usage reports a problem, 1 when a run
// failed, its record is missing or the JSON output cannot be written, and 0 otherwise.
struct BotArgs {
  int runs = 1;
  // Run i plays seed + i: three runs from seed 10 play seeds 10, 11 and 12.
  uint32_t seed = 1;
  int jobs = 1;
  // Empty makes RunBot create a temporary folder and remove it at the end.
  std::string dataDir;
  std::string json;
  /// Keep each run's data folder, so a stored game is continued.
  bool resume = false;
  pel::bot::BotOptions options;
};

int Usage(const std::string& msg) {
  std::fprintf(stderr,
               "pelvorin bot: %s\nusage: pelvorin bot [--runs N] [--seed S] [--island N] [--policy greedy|random] "
               "[--jobs J] [--data-dir DIR] [--json FILE] [--samples K] [--max-placements P] [--resume]\n",
               msg.c_str());
  return 2;
}

// Takes the whole string or nothing: "12x" fails because strtol stops before the terminator. On
// failure out keeps its value.
bool ParseInt(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

/// Plays the runs with indices job, job + jobs, ... and writes their records as JSON lines.
void PlayShare(const BotArgs& a, int job, const fs::path& out) {
  std::ofstream f(out);
  // With 7 runs and 3 jobs, job 0 plays 0, 3 and 6, job 1 plays 1 and 4, and job 2 plays 2 and 5.
  for (int i = job; i < a.runs; i += a.jobs) {
    pel::bot::BotOptions o = a.options;
    o.seed = a.seed + static_cast<uint32_t>(i);
    // Every run has a data folder of its own: no save of one run is seen by another.
    fs::path folder = fs::path(a.dataDir) / ("run-" + std::to_string(o.seed));
    std::error_code ec;
    // A game left in the folder by an earlier call would otherwise be continued instead of a new
    // one started.
    if (!a.resume) fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    pel::Storage::SetDataFolder(folder);
    pel::OpenDataFolder();
    pel::bot::BotRunRecord r = pel::bot::BotPlayer(o).Play();
    f << pel::bot::RunToJson(r).dump() << "\n";
    // Flushed per run, so finished records survive if a later run brings the process down.
    f.flush();
    std::fprintf(stderr, "bot: seed %u: %s%s after %zu placements, %d islands, score %d (%.1f s)\n", o.seed,
                 (r.resumed ? "continued from score " + std::to_string(r.scoreAtStart) + ", " : std::string()).c_str(), r.ending.c_str(),
                 r.placements.size(), r.islandsReached, r.finalScore, r.wallSeconds);
  }
}

int RunBot(const std::vector<std::string>& args) {
  BotArgs a;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& k = args[i];
    if (k == "--help") return Usage("plays whole runs headless through injected input"), 0;
    if (k == "--resume") {
      a.resume = true;
      continue;
    }
    if (i + 1 >= args.size()) return Usage("'" + k + "' needs a value");
    const std::string& v = args[++i];
    long n = 0;
    // A value that fails its check makes the branch false and drops to the last else, so an
    // out-of-range value and an unknown option get the same message.
    if (k == "--runs" && ParseInt(v, 1, 1000000, n)) a.runs = static_cast<int>(n);
    else if (k == "--seed" && ParseInt(v, 0, 2147483647L, n)) a.seed = static_cast<uint32_t>(n);
    else if (k == "--island" && ParseInt(v, 1, 22, n)) a.options.island = static_cast<int>(n);
    else if (k == "--jobs" && ParseInt(v, 1, 256, n)) a.jobs = static_cast<int>(n);
    else if (k == "--samples" && ParseInt(v, 1, 1000, n)) a.options.samples = static_cast<int>(n);
    else if (k == "--max-placements" && ParseInt(v, 0, 10000000, n)) a.options.maxPlacements = static_cast<int>(n);
    else if (k == "--policy" && (v == "greedy" || v == "random"))
      a.options.policy = v == "greedy" ? pel::bot::Policy::Greedy : pel::bot::Policy::Random;
    else if (k == "--data-dir" && !v.empty()) a.dataDir = v;
    else if (k == "--json" && !v.empty()) a.json = v;
    else return Usage("bad option '" + k + " " + v + "'");
  }
  if (a.jobs > a.runs) a.jobs = a.runs;
  bool ownFolder = a.dataDir.empty();
  if (ownFolder) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/pelvorin-bot-XXXXXX";
    if (!mkdtemp(tmpl)) return Usage("cannot make a temporary data folder");
    a.dataDir = tmpl;
  }
  std::error_code ec;
  fs::create_directories(a.dataDir, ec);

  std::vector<fs::path> parts;
  for (int j = 0; j < a.jobs; ++j) parts.push_back(fs::path(a.dataDir) / ("records-" + std::to_string(j) + ".jsonl"));
  if (a.jobs == 1) {
    PlayShare(a, 0, parts[0]);
  } else {
    // A child inherits unflushed stdio text and would print it a second time.
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (int j = 0; j < a.jobs; ++j) {
      pid_t pid = fork();
      if (pid == 0) {
        PlayShare(a, j, parts[static_cast<size_t>(j)]);
        pel::Engine::Shutdown();
        // _exit skips the stdio flush along with the exit handlers inherited from the parent, so
        // buffers are flushed by hand.
        std::fflush(nullptr);
        _exit(0);
      }
      if (pid < 0) return Usage("cannot start a job");
      children.push_back(pid);
    }
    for (pid_t pid : children) {
      int status = 0;
      waitpid(pid, &status, 0);
      // The parent carries on with the records that were written; the count check at the end turns
      // the loss into exit code 1.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "bot: a job ended abnormally (status %d); its remaining runs are missing\n", status);
    }
  }

  std::vector<pel::bot::BotRunRecord> runs;
  for (const auto& p : parts) {
    std::ifstream f(p);
    std::string line;
    while (std::getline(f, line))
      if (!line.empty()) runs.push_back(pel::bot::RunFromJson(nlohmann::json::parse(line, nullptr, false)));
  }
  std::sort(runs.begin(), runs.end(), [](const auto& x, const auto& y) { return x.seed < y.seed; });
  nlohmann::json summary = pel::bot::Summary(runs);
  std::printf("%s", pel::bot::SummaryText(summary).c_str());

  if (!a.json.empty()) {
    nlohmann::json out = {{"runs", nlohmann::json::array()}, {"summary", summary}};
    for (const auto& r : runs) out["runs"].push_back(pel::bot::RunToJson(r));
    if (!pel::Storage::WriteFileAtomic(a.json, out.dump(1) + "\n")) {
      std::fprintf(stderr, "pelvorin bot: cannot write %s\n", a.json.c_str());
      return 1;
    }
  }
  // A folder given with --data-dir stays, with its records and saves.
  if (ownFolder) fs::remove_all(a.dataDir, ec);

  int failed = 0;
  // Reaching the frame or placement limit is a normal ending and does not count as a failure.
  for (const auto& r : runs) failed += !r.violations.empty() || r.ending == "failed to start" || r.ending == "stuck";
  if (static_cast<int>(runs.size()) != a.runs) return 1;
  return failed ? 1 : 0;
}

pel::detail::CommandRegistrar registrar(
    {"bot", "[--runs N] [--seed S] [--policy greedy|random] [--jobs J] [--json FILE] ...  play whole runs headless",
     RunBot});

}  // namespace
