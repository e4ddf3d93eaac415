// Fuzzes the prop kinds: the bytes read as props.json with the game's templates; kinds the
// game takes must then scatter a new city and restore it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/headless_city.h"
#include "scenes/city_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto kinds =
      game::ReadGamePropKinds(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!kinds) return 0;
  game::CityContent content = fuzz::RealContent();
  content.propKinds = std::move(*kinds);
  const auto& dir = fuzz::EmptyScratchDir();
  fuzz::RunCity(dir, content, 2);  // a new city, saved when it quits
  fuzz::RunCity(dir, content, 2);  // the same city restored
  return 0;
}
