// Reads the building catalogue from its content file.
#include "city/catalogue_file.h"

#include <fmt/format.h>

#include <array>

#include "city/content_json.h"

namespace game {

namespace {

using nlohmann::json;

// Turns the catalogue's JSON into typed classes and stops at the first failure. ReadCatalogue
// parses the text and hands each entry to Reader, which descends from kind to level to variant,
// filling a local value and appending it only once it has passed. The error string is shared by
// reference all the way down, so a false result travels up without a message of its own. The road
// pieces are checked after the kinds because that check indexes the first level. A failed read
// returns nothing of what was already built.
constexpr std::array<std::string_view, kKindCount> kKindNames = {
    "Road",     "Capacity", "Office", "Power",     "Water", "FireSafety",
    "Security", "Health",   "Park",   "Collector", "Bank"};

// Bounds that keep every later sum and product in range: footprints within the map, prices
// within 32 bits, build times within the clock's range.
constexpr int kMaxFootprint = 32;
constexpr int kMaxHeight = 100;
constexpr int kMaxCost = 1'000'000'000;
// The leading 100.0 makes the whole product a double; the result, 3,153,600,000, would overflow a
// 32-bit int.
constexpr double kMaxLengthSeconds = 100.0 * 365 * 24 * 3600;
// The auto-tiler's pieces: straight, dead end, corner, three-way, four-way.
constexpr std::size_t kRoadPieces = 5;

struct Reader {
  const TemplateLookup& find;
  std::string& error;

  bool Fail(std::string what) {
    error = std::move(what);
    return false;
  }

  // An optional key that is absent leaves `out` untouched, so a variant without "floor" keeps a
  // null katPrefab and its users must test for that. A key that is present must name a known
  // template even when it is optional.
  void Template(ContentObject& o, const json& j, const char* key, TemplatePtr& out, bool required) {
    std::string name;
    o.String(key, name, required);
    if (!o.ok() || !j.contains(key)) return;
    out = find(name);
    if (!out) o.Fail(fmt::format("{}: there is no template named \"{}\"", key, name));
  }

  bool Variant(const json& j, structure& v, const std::string& where) {
    ContentObject o(j, where, error);
    if (const json* size = o.Array("size", false)) {
      const auto cells = [](const json& n) {
        // The type test comes first, so 2.0 or "2" is refused before its value is compared.
        return n.is_number_integer() && n >= 1 && n <= kMaxFootprint;
      };
      // The length is tested before the elements, since indexing a const JSON array past its end
      // is undefined. Without a "size" key the footprint stays 1 x 1.
      if (size->size() != 2 || !cells((*size)[0]) || !cells((*size)[1]))
        o.Fail(fmt::format("size must be [x, z], whole numbers from 1 to {}", kMaxFootprint));
      if (o.ok()) {
        v.Xsize = (*size)[0].get<int>();
        v.Zsize = (*size)[1].get<int>();
      }
    }
    o.String("name", v.Name, false);
    o.Int("height", v.height, 1, kMaxHeight, false);
    o.Int("amount", v.ResourceAmmount, -1, kMaxResourceAmount, false);
    Template(o, j, "prefab", v.prefab, true);
    Template(o, j, "floor", v.katPrefab, false);
    return o.ok();
  }

  bool Level(const json& j, BinaLevelleri& level, const std::string& where) {
    ContentObject o(j, where, error);
    o.Int("cost", level.cost, 0, kMaxCost, true);
    o.Number("lengthSeconds", level.LengthSeconds, 0, kMaxLengthSeconds, true);
    const json* variants = o.Array("variants", true);
    // ok() is tested before the pointer is followed, because `variants` is usable only if the key
    // was read as an array.
    if (o.ok() && variants->empty()) o.Fail("no variants");
    if (!o.ok()) return false;
    for (std::size_t i = 0; i < variants->size(); ++i) {
      structure v;
      // The location grows with the depth, so a message can point to "kind 3 level 0 variant 2".
      if (!Variant((*variants)[i], v, fmt::format("{} variant {}", where, i))) return false;
      level.Binalar.push_back(std::move(v));
    }
    return true;
  }

  bool Kind(const json& j, int k, StructureClass& c) {
    const std::string where = fmt::format("kind {}", k);
    ContentObject o(j, where, error);
    std::string type;
    o.String("type", type, true);
    // The kind comes from the entry's position; the name only confirms it, so two swapped entries
    // fail here instead of loading as each other.
    if (o.ok() && type != kKindNames[k]) o.Fail(fmt::format("type must be {}", kKindNames[k]));
    c.type = static_cast<ResourceType>(k);
    o.Bool("requireRoadConnection", c.requireRoadConnection, false);
    const json* levels = o.Array("levels", true);
    if (o.ok() && levels->empty()) o.Fail("no levels");
    if (!o.ok()) return false;
    for (std::size_t l = 0; l < levels->size(); ++l) {
      BinaLevelleri level;
      if (!Level((*levels)[l], level, fmt::format("{} level {}", where, l))) return false;
      c.Leveller.push_back(std::move(level));
    }
    return true;
  }

  // The road kind's first level holds the auto-tiler's pieces, each one cell.
  bool RoadPieces(const StructureClass& road) {
    // Level 0 is there to index because Kind refuses an empty level list.
    const auto& pieces = road.Leveller[0].Binalar;
    // More than five pieces are accepted, but the extra ones must be 1 x 1 too.
    if (pieces.size() < kRoadPieces)
      return Fail(
          fmt::format("kind 0 level 0 must list the {} road pieces (straight, dead end, "
                      "corner, three-way, four-way), not {}",
                      kRoadPieces, pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i].Xsize != 1 || pieces[i].Zsize != 1)
        return Fail(fmt::format("kind 0 level 0 variant {}: a road piece must be 1 x 1", i));
    return true;
  }
};

}  // namespace

std::optional<CatalogueFile> ReadCatalogue(std::string_view text, const TemplateLookup& find,
                                           std::string& error) {
  const auto doc = ParseContentJson(text, error);
  if (!doc) return std::nullopt;
  ContentObject top(*doc, "the catalogue", error);
  const json* kinds = top.Array("kinds", true);
  // The count must match before the loop below, which indexes `kinds` by every kind number.
  if (top.ok() && kinds->size() != kKindNames.size())
    top.Fail(fmt::format("kinds must list all {} kinds in order, not {}", kKindNames.size(),
                         kinds->size()));
  if (!top.ok()) return std::nullopt;
  Reader r{find, error};
  CatalogueFile out;
  for (int k = 0; k < kKindCount; ++k) {
    StructureClass c;
    if (!r.Kind((*kinds)[std::size_t(k)], k, c)) return std::nullopt;
    out.classes.push_back(std::move(c));
  }
  if (!r.RoadPieces(out.classes[0])) return std::nullopt;
  ContentObject panel(*doc, "", error);
  r.Template(panel, *doc, "needsPanel", out.needsPanel, true);
  if (!panel.ok()) return std::nullopt;
  return out;
}

}  // namespace game
