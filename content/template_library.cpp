// The template library: lookup by name and its one-time construction.
#include "content/template_library.h"

#include <cassert>

#include "content/template_families.h"
#include "engine/platform/log.h"

namespace content {

// The map is declared with std::less<>, so find takes the string_view as it is, without building a
// std::string for each lookup.
TemplatePtr TemplateLibrary::Get(std::string_view name) const {
  auto it = templates_.find(name);
  if (it != templates_.end()) return it->second;
  engine::log::Warn("content: no template named '{}'", name);
  return nullptr;
}

bool TemplateLibrary::Has(std::string_view name) const { return templates_.contains(name); }

std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(templates_.size());
  for (const auto& [name, tmpl] : templates_) names.push_back(name);
  return names;
}

void TemplateLibrary::Add(std::string name, TemplatePtr tmpl) {
  // emplace leaves the map unchanged when the name is taken, so where assert is compiled out the
  // first template stays and the later one is dropped.
  [[maybe_unused]] const bool added = templates_.emplace(std::move(name), std::move(tmpl)).second;
  assert(added && "template names are unique");
}

const TemplateLibrary& Templates() {
  // C++ initialises a local static once and makes other threads wait for it. The Add functions
  // must not call Templates() themselves, because entering it again during its own initialisation
  // is undefined behaviour.
  static const TemplateLibrary library = [] {
    TemplateLibrary l;
    AddHouses(l);
    AddOffices(l);
    AddServices(l);
    AddRoads(l);
    AddProps(l);
    AddSiteMarker(l);
    AddNeedsPanel(l);
    AddFireEffect(l);
    AddPlacementMarkers(l);
    AddGround(l);
    AddRain(l);
    AddCoverageCircle(l);
    AddVehicles(l);
    AddWalkers(l);
    AddRouteDot(l);
    return l;
  }();
  return library;
}

}  // namespace content
