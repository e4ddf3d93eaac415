// Reads the prop kinds from their content file.
#include "construction/prop_kinds_file.h"

#include <fmt/format.h>

#include "city/content_json.h"

namespace game {

namespace {

// A new city tries this many cells per kind at most: more only slows its start, the map has
// 1024 cells.
constexpr int kMaxAmount = 10'000;
constexpr int kMaxCost = 1'000'000'000;

}  // namespace

std::optional<std::vector<Prop>> ReadPropKinds(std::string_view text, const TemplateLookup& find,
                                               std::string& error) {
  using nlohmann::json;
  const auto doc = ParseContentJson(text, error);
  if (!doc) return std::nullopt;
  ContentObject top(*doc, "the prop kinds", error);
  const json* kinds = top.Array("kinds", true);
  if (top.ok() && kinds->size() <= std::size_t(kDebrisProp))
    top.Fail(fmt::format("kinds must list at least {} prop kinds (kind {} is the debris), not {}",
                         kDebrisProp + 1, kDebrisProp, kinds->size()));
  if (!top.ok()) return std::nullopt;
  std::vector<Prop> out;
  for (std::size_t i = 0; i < kinds->size(); ++i) {
    ContentObject o((*kinds)[i], fmt::format("prop kind {}", i), error);
    Prop p;
    std::string prefab;
    o.String("prefab", prefab, true);
    o.Int("amount", p.Ammount, 0, kMaxAmount, true);
    o.Int("costOfRemoval", p.CostOfRemoval, 0, kMaxCost, true);
    o.String("name", p.Name, false);
    if (o.ok() && !(p.Prefab = find(prefab)))
      o.Fail(fmt::format("prefab: there is no template named \"{}\"", prefab));
    if (!o.ok()) return std::nullopt;
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace game
