// Physics layers of the traffic: the cars' bodies (what their look-ahead rays see) and the
// crossings' trigger volumes (which no ray looks at).
#pragma once

namespace content {

constexpr int kCarLayer = 12;
constexpr int kCrossingLayer = 13;

}  // namespace content
