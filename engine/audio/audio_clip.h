// A sound: interleaved stereo 16-bit samples at 44.1 kHz, held whole or made as it plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One playing of a streamed clip: hands out its samples in order, a block at a time.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Writes the next `frames` frames (interleaved left, right); silence past the end.
  virtual void Read(std::int16_t* out, std::size_t frames) = 0;
};

struct AudioClip {
  static constexpr int kRate = 44100;
  std::string name;
  std::vector<std::int16_t> samples;  // interleaved left, right; empty for a streamed clip
  // A streamed clip (a minute of music is 13 MB as samples) has its length here and opens a
  // stream from its start for each playing; any thread may call it.
  std::size_t streamFrames = 0;
  std::function<std::unique_ptr<AudioStream>()> openStream;

  bool streamed() const { return bool(openStream); }
  std::size_t frames() const { return streamed() ? streamFrames : samples.size() / 2; }
  double length() const { return double(frames()) / kRate; }  // seconds
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
