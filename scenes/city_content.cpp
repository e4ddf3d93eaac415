// Loads what the city is made of from the content directory.
#include "scenes/city_content.h"

#include <fmt/format.h>

#include "construction/prop_kinds_file.h"
#include "content/audio/sound_library.h"
#include "content/template_library.h"
#include "content/vehicles.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "scenes/content_dir.h"
#include "sim/resource_manager.h"

namespace game {

namespace {

// Gathers what the city is made of into one CityContent: the catalogue and prop kinds parsed from
// two JSON files, the templates and sounds taken from the content libraries. LoadCityContent reads
// both texts before it parses either, and stops at the first fault with nullopt. The ReadGame
// functions see only text and report a bare fault, to which LoadCityContent adds the file's path.
// Both parsers get FindTemplate as their way from a template name to the template.
TemplatePtr FindTemplate(std::string_view name) { return content::Templates().Get(name); }

// The economy books an upkeep for every finished building by its kind and level.
bool EveryLevelHasUpkeep(const Catalogue& catalogue, std::string& error) {
  const auto& upkeep = ResourceManager::Expenses;
  for (std::size_t k = 0; k < catalogue.size(); ++k) {
    // A kind beyond the end of the table counts as having no known levels. Levels are numbered
    // from 0, so known is also the first level without an upkeep: with 3 upkeeps and 4 levels the
    // message names level 3.
    const std::size_t known = k < upkeep.size() ? upkeep[k].size() : 0;
    if (catalogue[k].Leveller.size() > known) {
      error = fmt::format("kind {} level {} has no upkeep (the game knows {} level{} of it)", k,
                          known, known, known == 1 ? "" : "s");
      return false;
    }
  }
  return true;
}

// The file's text; nullopt with "<path>: <fault>".
std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error) {
  // Passing ec keeps exists from throwing; a path that cannot be examined is then reported as
  // missing.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = file.string() + ": the file is missing";
    return std::nullopt;
  }
  auto text = engine::ReadFile(file);
  if (!text) error = file.string() + ": the file cannot be read";
  return text;
}

}  // namespace

std::optional<CatalogueFile> ReadGameCatalogue(std::string_view text, std::string& error) {
  auto catalogue = ReadCatalogue(text, FindTemplate, error);
  // The upkeep check runs only on a catalogue that parsed. If parsing failed, its own message
  // stays in error and the empty result is returned below.
  if (catalogue && !EveryLevelHasUpkeep(catalogue->classes, error)) return std::nullopt;
  return catalogue;
}

std::optional<std::vector<Prop>> ReadGamePropKinds(std::string_view text, std::string& error) {
  return ReadPropKinds(text, FindTemplate, error);
}

std::optional<CityContent> LoadCityContent(const std::filesystem::path& dir, std::string& error) {
  const auto cataloguePath = dir / "catalogue.json", propsPath = dir / "props.json";
  const auto catalogueText = ReadContentFile(cataloguePath, error);
  if (!catalogueText) return std::nullopt;
  const auto propsText = ReadContentFile(propsPath, error);
  if (!propsText) return std::nullopt;
  CityContent c;
  // The parsers write here rather than into error, so that the path can be put in front of their
  // message.
  std::string fault;
  auto catalogue = ReadGameCatalogue(*catalogueText, fault);
  if (!catalogue) {
    error = cataloguePath.string() + ": " + fault;
    return std::nullopt;
  }
  c.catalogue = std::move(*catalogue);
  auto props = ReadGamePropKinds(*propsText, fault);
  if (!props) {
    error = propsPath.string() + ": " + fault;
    return std::nullopt;
  }
  c.propKinds = std::move(*props);
  const auto& templates = content::Templates();
  c.sitePrefab = templates.Get("site.marker");
  c.fireEffect = templates.Get("needs.fire_effect");
  c.placementCell = templates.Get("placement.cell");
  c.placementArrow = templates.Get("placement.arrow");
  c.coverageCircle = templates.Get("coverage.circle");
  c.routeDot = templates.Get("route.dot");
  c.effects = content::SoundLibrary::Effects();
  for (const char* name : content::kWalkerTemplates) c.walkers.push_back(templates.Get(name));
  for (const char* name : content::kCarTemplates) c.cars.push_back(templates.Get(name));
  // An empty name adds a null entry instead of being skipped, so that each position in
  // serviceVehicles matches the one in kServiceTemplates.
  for (const char* name : content::kServiceTemplates)
    c.serviceVehicles.push_back(*name ? templates.Get(name) : nullptr);
  c.fireCrackle = content::SoundLibrary::FireCrackle();
  return c;
}

std::optional<CityContent> LoadCityContent(std::string& error) {
  const auto dir = FindContentDir(ThisProgramContentSearch(), error);
  if (!dir) return std::nullopt;
  engine::log::Info("Content from {}", dir->string());
  return LoadCityContent(*dir, error);
}

}  // namespace game
