// Reads the building catalogue and the prop kinds from their content files (JSON).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "city/catalogue.h"

namespace game {

// Finds a template by its content name; null when there is none.
using TemplateLookup = std::function<TemplatePtr(std::string_view name)>;

struct CatalogueFile {
  Catalogue classes;
  TemplatePtr needsPanel;
};

// nullopt with a one-line reason in `error` when the text is not a complete catalogue: one
// entry per kind in kind order, every level with at least one variant, the road's five pieces
// of one cell, every value of its type and within its bounds, every template found.
std::optional<CatalogueFile> ReadCatalogue(std::string_view json, const TemplateLookup& find,
                                           std::string& error);

}  // namespace game
