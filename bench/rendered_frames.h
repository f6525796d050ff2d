// RenderedFrames: a hidden 1280 x 720 window whose renderer draws (and finishes) every engine
// step, for benchmarks that time whole frames.
#pragma once
#include <benchmark/benchmark.h>

#include "platform/app/window_session.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace pel {

class RenderedFrames {
 public:
  /// False (and the benchmark skipped with an error) when there is no GLES 3.0 context.
  bool Open(benchmark::State& state) {
    AppOptions options;
    options.width = 1280;
    options.height = 720;
    if (!session_.Open(options, /*visible=*/false)) {
      state.SkipWithError("no OpenGL ES 3.0 context");
      return false;
    }
    token_ = Engine::OnRender().Add([this] {
      session_.renderer().Render(session_.drawableWidth(), session_.drawableHeight());
      session_.renderer().Finish();
    });
    Engine::Step(3);  // uploads and first-use compilation out of the way
    return true;
  }
  ~RenderedFrames() {
    if (token_ >= 0) Engine::OnRender().Remove(token_);
  }
  Renderer& renderer() { return session_.renderer(); }

 private:
  WindowSession session_;
  int token_ = -1;
};

}  // namespace pel
