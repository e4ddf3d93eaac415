// The number forms the panels write, in the player's regional format: fixed point without
// grouping ("0.0", "{0:F1}"), a whole number with grouping ("{0:n0}"), and a float in its
// shortest general form (0.5, 15, 12.25).
#pragma once

#include <string>

namespace game {

std::string Fixed1(double value);        // one decimal, no thousands separators
std::string Grouped(double value);       // rounded to a whole number, grouped
std::string ShortestFloat(float value);  // the shortest text that reads back as the float

}  // namespace game
