// Loads what the city is made of from the content directory.
#include "scenes/city_content.h"

#include "construction/prop_kinds_file.h"
#include "content/audio/sound_library.h"
#include "content/template_library.h"
#include "content/vehicles.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "scenes/content_dir.h"

namespace game {

std::optional<CityContent> LoadCityContent(std::string& error) {
  const auto dir = FindContentDir(ThisProgramContentSearch(), error);
  if (!dir) return std::nullopt;
  engine::log::Info("Content from {}", dir->string());
  const auto& templates = content::Templates();
  const TemplateLookup find = [&](std::string_view name) { return templates.Get(name); };
  const auto catalogueText = engine::ReadFile(*dir / "catalogue.json");
  const auto propsText = engine::ReadFile(*dir / "props.json");
  if (!catalogueText || !propsText) {
    error = "cannot read catalogue.json or props.json in " + dir->string();
    return std::nullopt;
  }
  CityContent c;
  auto catalogue = ReadCatalogue(*catalogueText, find, error);
  if (!catalogue) {
    error = "catalogue.json: " + error;
    return std::nullopt;
  }
  c.catalogue = std::move(*catalogue);
  auto props = ReadPropKinds(*propsText, find, error);
  if (!props) {
    error = "props.json: " + error;
    return std::nullopt;
  }
  c.propKinds = std::move(*props);
  c.sitePrefab = templates.Get("site.marker");
  c.fireEffect = templates.Get("needs.fire_effect");
  c.placementCell = templates.Get("placement.cell");
  c.placementArrow = templates.Get("placement.arrow");
  c.coverageCircle = templates.Get("coverage.circle");
  c.routeDot = templates.Get("route.dot");
  c.effects = content::SoundLibrary::Effects();
  for (const char* name : content::kWalkerTemplates) c.walkers.push_back(templates.Get(name));
  for (const char* name : content::kCarTemplates) c.cars.push_back(templates.Get(name));
  for (const char* name : content::kServiceTemplates)
    c.serviceVehicles.push_back(*name ? templates.Get(name) : nullptr);
  c.fireCrackle = content::SoundLibrary::FireCrackle();
  return c;
}

}  // namespace game
