// Tunable values of the city's history: how many five-second samples are kept (and drawn by
// the budget panel's charts) and the largest history file that is read at all.
#pragma once

#include <cstddef>

namespace content {

// 120 samples of 5 s: the last six days of 100 s, one election term.
constexpr std::size_t kHistoryLength = 120;
// A bigger file is not ours (120 samples take about 6 KB): it is refused unread.
constexpr std::size_t kHistoryFileMaxBytes = 256 * 1024;

}  // namespace content
