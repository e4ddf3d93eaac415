// Hands submitted triangles to a software rasteriser in pieces, with few pieces waiting.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <deque>

namespace engine {

// Mesa's software rasteriser keeps every triangle binned since the last flush in memory (a
// few hundred bytes each) until its worker threads have drawn them; the calling thread can bin
// far faster than they draw a large piece. A flush after each piece, and a wait for the oldest
// once `inFlight` pieces are waiting, bounds that memory. Needs the GL context current.
class GlFlushPacer {
 public:
  explicit GlFlushPacer(std::size_t inFlight) : inFlight_(inFlight) {}
  ~GlFlushPacer();
  GlFlushPacer(const GlFlushPacer&) = delete;
  GlFlushPacer& operator=(const GlFlushPacer&) = delete;

  // Flushes what was submitted, first waiting for the oldest waiting piece when too many wait.
  void Flush();

 private:
  std::size_t inFlight_;
  std::deque<GLsync> fences_;
};

}  // namespace engine
