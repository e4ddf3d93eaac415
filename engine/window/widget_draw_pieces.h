// Cuts the widgets' ImGui draw data into pieces of a bounded number of triangles.
#pragma once

#include <imgui/imgui.h>

#include <cstddef>

namespace engine {

// Splits the draw commands of `data`, in drawing order, so that after every `triangles`
// triangles a callback command calls `flush(userData)`. The pieces keep their clip rectangle,
// texture and vertex offset, so the picture is the same; only the driver sees it in parts.
void CutIntoPieces(ImDrawData& data, std::size_t triangles, ImDrawCallback flush, void* userData);

}  // namespace engine
