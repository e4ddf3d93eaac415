// ImGui with its ImVec2 arithmetic (a + b, a * s) and internal drawing helpers switched on.
#pragma once

#ifndef IMGUI_DEFINE_MATH_OPERATORS
#define IMGUI_DEFINE_MATH_OPERATORS
#endif
#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>
