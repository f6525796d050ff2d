// GlyphPrewarm: the distance fields texts will need, built ahead of the frames that show them.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pel {

struct Glyph;

/// The glyphs of the current language's term table, the digits, signs and Latin basics are
/// queued for every face when the language is loaded or changed, and built a little each UI
/// frame within a budget, so a screen shown for the first time finds them ready. A text that
/// still meets an unbuilt glyph builds it then, within the frame's on-demand budget.
class GlyphPrewarm {
 public:
  /// Milliseconds of glyph building per UI frame headless runs give the queue.
  static constexpr double kQueueBudgetMs = 1.5;
  /// Milliseconds of glyph building per UI frame, shared by the glyphs texts need at once and,
  /// after them, the queue (the windowed driver sets it; headless runs build every glyph a text
  /// asks for at once and give the queue kQueueBudgetMs).
  static void SetFrameBudget(double ms);

  /// The UI renderer brackets each frame's canvases with these: the frame's budget starts,
  /// then what it left over goes to the queue.
  static void BeginFrame();
  static void EndFrame();

  /// Builds a glyph a text draws now; false when the frame's budget is spent (the text leaves
  /// it out and asks again next frame, and the queue waits). At least one glyph per frame is
  /// always built.
  static bool RenderNow(const Glyph& g);

  /// Queues the current language's glyphs if not done yet (BeginFrame does this too).
  static void QueueCurrentLanguage();
  /// Builds everything queued now, whatever it costs (loading screens, tests).
  static void Finish();
  /// (face, character) entries still queued.
  static size_t pending();
};

}  // namespace pel
