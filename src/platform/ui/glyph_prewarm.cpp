// Glyph prewarm: the queue of glyphs to build, the per-frame budgets and the build timing.
#include "platform/ui/glyph_prewarm.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/i18n/localization.h"
#include "platform/ui/font.h"
#include "platform/ui/rich_text.h"

namespace pel {
namespace {
using Clock = std::chrono::steady_clock;

// Signs the game's texts use beside ASCII: multiplication, dashes, ellipsis, degrees, bullets.
constexpr char32_t kSigns[] = {U'×', U'–', U'—', U'…', U'°', U'·', U'•', U'€', U'£', U'¥', U'’', U'“', U'”'};

struct Entry {
  int face;  // in State::faces; faces load when their first entry comes up, within the budget
  char32_t c;
};

struct State {
  std::vector<std::string> faces;
  std::deque<Entry> queue;
  bool queued = false;
  std::string language;  // the code whose glyphs were queued
  bool inFrame = false;
  double spentMs = 0;
  int builtThisFrame = 0;
  bool deferred = false;  // a text waits for a glyph this frame
  // What one glyph takes to build, learnt as they are built (ideographs cost several times more).
  double estimateMs[2] = {0.5, 1.5};
};
State& S() {
  static State s;
  return s;
}
double& FrameBudget() {
  static double ms = std::numeric_limits<double>::infinity();
  return ms;
}

bool Built(const Glyph& g) { return g.rendered || g.blank; }
int Kind(char32_t c) { return c >= 0x2E80 ? 1 : 0; }

double Build(const Glyph& g) {
  auto t0 = Clock::now();
  g.face->Render(g);
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  double& e = S().estimateMs[Kind(g.codepoint)];
  e = 0.7 * e + 0.3 * ms;
  return ms;
}

// Whether one more glyph of this kind fits: the estimate is padded since build times vary.
bool Fits(double spent, char32_t c, double budget) {
  return spent + 1.5 * S().estimateMs[Kind(c)] <= budget;
}
}  // namespace

PEL_RESET_HOOK(glyph_prewarm) {
  // Faces and the atlas start over too; the driver's budget stays.
  S() = State();
}

void GlyphPrewarm::SetFrameBudget(double ms) { FrameBudget() = ms; }

void GlyphPrewarm::QueueCurrentLanguage() {
  State& s = S();
  std::string code = Localization::CurrentLanguageCode();
  if (s.queued && code == s.language) return;
  s.queued = true;
  s.language = code;
  s.queue.clear();
  std::set<char32_t> chars;
  std::string name = Localization::CurrentLanguage(), text;
  for (const std::string& term : Localization::GetTermNames(name))
    if (Localization::TryGet(term, name, text))
      for (size_t i = 0; i < text.size();) chars.insert(DecodeUtf8(text, i));
  for (char32_t c = 0x21; c < 0x7F; ++c) chars.insert(c);
  chars.insert(std::begin(kSigns), std::end(kSigns));
  // The default face first: most texts use it, and its fallback holds the ideographs.
  const std::string first = "OpenSans-Regular SDF";
  s.faces = {first};
  for (const std::string& n : FontLibrary::Names())
    if (n != first) s.faces.push_back(n);
  for (int f = 0; f < int(s.faces.size()); ++f)
    for (char32_t c : chars)
      if (c > U' ') s.queue.push_back({f, c});
}

void GlyphPrewarm::BeginFrame() {
  State& s = S();
  QueueCurrentLanguage();
  s.inFrame = true;
  s.spentMs = 0;
  s.builtThisFrame = 0;
  s.deferred = false;
}

bool GlyphPrewarm::RenderNow(const Glyph& g) {
  if (Built(g)) return true;
  State& s = S();
  if (s.inFrame && s.builtThisFrame > 0 && !Fits(s.spentMs, g.codepoint, FrameBudget())) {
    s.deferred = true;
    return false;
  }
  s.spentMs += Build(g);
  ++s.builtThisFrame;
  return true;
}

void GlyphPrewarm::EndFrame() {
  State& s = S();
  s.inFrame = false;
  if (s.deferred) return;  // texts on screen come first
  double budget = std::isfinite(FrameBudget()) ? FrameBudget() : kQueueBudgetMs;
  auto t0 = Clock::now();
  auto spent = [&] { return s.spentMs + std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
  int done = 0;
  while (!s.queue.empty()) {
    const Entry e = s.queue.front();
    bool first = s.builtThisFrame == 0 && done == 0;
    // Loading a face reads its file: that gets a frame of its own.
    if (!FontLibrary::Loaded(s.faces[size_t(e.face)]) && !first) break;
    const FontFace* face = FontLibrary::Find(s.faces[size_t(e.face)]);
    if (face) {
      const Glyph& g = face->GetGlyph(e.c);
      if (!Built(g)) {
        if (!first && !Fits(spent(), e.c, budget)) break;
        Build(g);
      }
    }
    ++done;
    s.queue.pop_front();
  }
}

void GlyphPrewarm::Finish() {
  State& s = S();
  QueueCurrentLanguage();
  for (const Entry& e : s.queue)
    if (const FontFace* face = FontLibrary::Find(s.faces[size_t(e.face)])) {
      const Glyph& g = face->GetGlyph(e.c);
      if (!Built(g)) Build(g);
    }
  s.queue.clear();
}

size_t GlyphPrewarm::pending() { return S().queue.size(); }

}  // namespace pel
