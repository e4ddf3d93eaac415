// Reads the prop kinds from their content file.
#include "construction/prop_kinds_file.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace game {

std::optional<std::vector<Prop>> ReadPropKinds(std::string_view text, const TemplateLookup& find,
                                               std::string& error) {
  using nlohmann::json;
  const json doc = json::parse(text, nullptr, false);
  const json* kinds = doc.is_object() && doc.contains("kinds") ? &doc["kinds"] : nullptr;
  if (!kinds || !kinds->is_array() || kinds->size() <= std::size_t(kDebrisProp)) {
    error = fmt::format("kinds must list at least {} prop kinds", kDebrisProp + 1);
    return std::nullopt;
  }
  std::vector<Prop> out;
  for (std::size_t i = 0; i < kinds->size(); ++i) {
    const json& k = (*kinds)[i];
    if (!k.is_object() || !k.value("prefab", json()).is_string() ||
        !k.value("amount", json()).is_number_integer() ||
        !k.value("costOfRemoval", json()).is_number_integer()) {
      error = fmt::format("prop kind {} needs prefab, amount and costOfRemoval", i);
      return std::nullopt;
    }
    Prop p;
    p.Prefab = find(k["prefab"].get<std::string>());
    p.Ammount = k["amount"].get<int>();
    p.CostOfRemoval = k["costOfRemoval"].get<int>();
    p.Name = k.value("name", "");
    if (!p.Prefab || p.Ammount < 0 || p.CostOfRemoval < 0) {
      error = fmt::format("prop kind {}: unknown template or negative value", i);
      return std::nullopt;
    }
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace game
