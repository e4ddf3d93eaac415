// Reads the prop kinds (template, placements for a new city, removal cost) from their
// content file (JSON).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "construction/props_manager.h"
#include "city/catalogue_file.h"

namespace game {

// nullopt with a one-line reason when the text is not a list of at least five kinds (kind 4
// is the debris of a burnt building) whose templates all exist and whose amounts and removal
// costs are whole numbers within their bounds.
std::optional<std::vector<Prop>> ReadPropKinds(std::string_view json, const TemplateLookup& find,
                                               std::string& error);

}  // namespace game
