// The board answer "name;score;name;score;..." and the posting request's query.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::score {

struct BoardPair {
  std::string name;
  std::string score;  // shown as sent
  bool operator==(const BoardPair&) const = default;
};

// Fields split at every ";"; pair i is fields 2i and 2i + 1. Only complete pairs, at most
// maxPairs of them.
std::vector<BoardPair> ParseBoard(std::string_view body, std::size_t maxPairs);

// "&name=<escaped name>&score=<score>&hash=<hash>", appended to the post path's "?".
std::string PostQuery(std::string_view name, int score, std::string_view hash);

}  // namespace game::score
