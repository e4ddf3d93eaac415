// Every authored object template of the city, by name ("house.cottage", "road.corner", ...).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object_template.h"

namespace content {

using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;

class TemplateLibrary {
 public:
  // Null (and one log line) for an unknown name.
  TemplatePtr Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;  // sorted

  // Used while building the library; asserts that each name is added once.
  void Add(std::string name, TemplatePtr tmpl);

 private:
  std::map<std::string, TemplatePtr, std::less<>> templates_;
};

// Built once on first use, from any thread (CPU data only: meshes, materials, sprites).
const TemplateLibrary& Templates();

}  // namespace content
