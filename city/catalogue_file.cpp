// Reads the building catalogue from its content file.
#include "city/catalogue_file.h"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using nlohmann::json;

constexpr std::array<std::string_view, kKindCount> kKindNames = {
    "Road", "Capacity", "Office", "Power", "Water", "FireSafety",
    "Security", "Health", "Park", "Collector", "Bank"};

struct Reader {
  const TemplateLookup& find;
  std::string& error;

  bool Fail(std::string what) {
    error = std::move(what);
    return false;
  }

  bool Template(const json& j, const char* key, TemplatePtr& out, const std::string& where,
                bool required) {
    if (!j.contains(key)) return required ? Fail(where + ": no " + key) : true;
    if (!j[key].is_string()) return Fail(where + ": " + key + " is not a name");
    out = find(j[key].get<std::string>());
    if (!out) return Fail(where + ": no template named " + j[key].get<std::string>());
    return true;
  }

  bool Int(const json& j, const char* key, int& out, const std::string& where) {
    if (!j.contains(key)) return true;  // keep the default
    if (!j[key].is_number_integer()) return Fail(where + ": " + key + " is not a whole number");
    out = j[key].get<int>();
    return true;
  }

  bool Variant(const json& j, structure& v, const std::string& where) {
    if (!j.is_object()) return Fail(where + " is not an object");
    if (j.contains("size")) {
      const json& s = j["size"];
      if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() ||
          !s[1].is_number_integer() || s[0].get<int>() < 1 || s[1].get<int>() < 1)
        return Fail(where + ": size must be [x, z] of whole numbers >= 1");
      v.Xsize = s[0].get<int>();
      v.Zsize = s[1].get<int>();
    }
    if (j.contains("name") && j["name"].is_string()) v.Name = j["name"].get<std::string>();
    return Int(j, "height", v.height, where) && Int(j, "amount", v.ResourceAmmount, where) &&
           Template(j, "prefab", v.prefab, where, true) &&
           Template(j, "floor", v.katPrefab, where, false);
  }

  bool Level(const json& j, BinaLevelleri& level, const std::string& where) {
    if (!j.is_object()) return Fail(where + " is not an object");
    if (!j.contains("cost") || !j["cost"].is_number_integer() || j["cost"].get<int>() < 0)
      return Fail(where + ": cost must be a whole number >= 0");
    if (!j.contains("lengthSeconds") || !j["lengthSeconds"].is_number() ||
        j["lengthSeconds"].get<double>() < 0)
      return Fail(where + ": lengthSeconds must be a number >= 0");
    level.cost = j["cost"].get<int>();
    level.LengthSeconds = j["lengthSeconds"].get<double>();
    const json& variants = j.value("variants", json::array());
    if (!variants.is_array() || variants.empty()) return Fail(where + ": no variants");
    for (std::size_t i = 0; i < variants.size(); ++i) {
      structure v;
      if (!Variant(variants[i], v, fmt::format("{} variant {}", where, i))) return false;
      level.Binalar.push_back(std::move(v));
    }
    return true;
  }

  bool Kind(const json& j, int k, StructureClass& c) {
    const std::string where = fmt::format("kind {}", k);
    if (!j.is_object()) return Fail(where + " is not an object");
    if (j.value("type", "") != kKindNames[k])
      return Fail(fmt::format("{}: type must be {}", where, kKindNames[k]));
    c.type = static_cast<ResourceType>(k);
    c.requireRoadConnection = j.value("requireRoadConnection", false);
    const json& levels = j.value("levels", json::array());
    if (!levels.is_array() || levels.empty()) return Fail(where + ": no levels");
    for (std::size_t l = 0; l < levels.size(); ++l) {
      BinaLevelleri level;
      if (!Level(levels[l], level, fmt::format("{} level {}", where, l))) return false;
      c.Leveller.push_back(std::move(level));
    }
    return true;
  }
};

}  // namespace

std::optional<CatalogueFile> ReadCatalogue(std::string_view text, const TemplateLookup& find,
                                           std::string& error) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  Reader r{find, error};
  CatalogueFile out;
  const json& kinds = doc.value("kinds", json::array());
  if (!kinds.is_array() || kinds.size() != kKindNames.size()) {
    error = fmt::format("kinds must list all {} kinds in order", kKindNames.size());
    return std::nullopt;
  }
  for (int k = 0; k < kKindCount; ++k) {
    StructureClass c;
    if (!r.Kind(kinds[k], k, c)) return std::nullopt;
    out.classes.push_back(std::move(c));
  }
  if (!r.Template(doc, "needsPanel", out.needsPanel, "catalogue", true)) return std::nullopt;
  return out;
}

}  // namespace game
