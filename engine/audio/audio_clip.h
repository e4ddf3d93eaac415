// A sound in memory: interleaved stereo 16-bit samples at 44.1 kHz.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  static constexpr int kRate = 44100;
  std::string name;
  std::vector<std::int16_t> samples;                                    // interleaved left, right
  double length() const { return double(samples.size()) / 2 / kRate; }  // seconds
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
