// Splitting the board answer into pairs and writing the posting query.
#include "online/score_board.h"

#include "engine/platform/http_client.h"

namespace game::score {

// Cuts the board answer at each semicolon and pairs up neighbouring fields, and writes the query
// tail of a score post.
std::vector<BoardPair> ParseBoard(std::string_view body, std::size_t maxPairs) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = body.find(';', start);
    fields.push_back(body.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::vector<BoardPair> pairs;
  // Testing i + 1 drops a last field that has no partner: "A;5;B" splits into three fields and
  // gives one pair, and an empty body is one empty field and gives none.
  for (std::size_t i = 0; i + 1 < fields.size() && pairs.size() < maxPairs; i += 2)
    pairs.push_back({std::string(fields[i]), std::string(fields[i + 1])});
  return pairs;
}

std::string PostQuery(std::string_view name, int score, std::string_view hash) {
  return "&name=" + engine::EscapeUrl(name) + "&score=" + std::to_string(score) +
         "&hash=" + std::string(hash);
}

}  // namespace game::score
