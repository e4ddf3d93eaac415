// Everything the renderer reads: drawables, the main camera, sun, ambient light, sky, fog.
// Game code sets it; only the window backend draws it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_process.h"
#include "engine/scene/handle.h"

namespace engine {

// A sky drawn behind everything: a vertical gradient. Swap the pointer to change the sky.
struct SkyMaterial {
  Color top{0.32f, 0.55f, 0.86f, 1};
  Color horizon{0.75f, 0.85f, 0.95f, 1};
  Color bottom{0.55f, 0.6f, 0.65f, 1};
  float exponent = 1.5f;  // gradient sharpness above the horizon
};

struct Fog {
  bool enabled = true;
  Color color{0.75f, 0.85f, 0.95f, 1};
  float start = 60;  // world units from the camera
  float end = 220;
};

class RenderState {
 public:
  // Each renderer registers once (Awake) and leaves once (OnDestroy); removal is O(1) and
  // moves the last renderer into the freed slot, so the order is not stable.
  void Register(MeshRenderer* r);
  void Unregister(MeshRenderer* r);
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }

  Handle<Camera> camera;  // the main camera
  Handle<Light> sun;
  Color ambient{0.42f, 0.45f, 0.5f, 1};
  float ambientIntensity = 1;
  std::shared_ptr<SkyMaterial> sky = std::make_shared<SkyMaterial>();
  Fog fog;
  // Edges are smoothed by a pass over the finished picture: a software rasteriser pays for
  // each multisample as for a pixel. More than one sample multisamples the scene instead.
  int msaaSamples = 0;
  bool antialiasing = true;  // off: neither
  // Share of the window's width and height the 3D scene is drawn at (0.5 .. 1), then
  // stretched to the window; widgets always draw at full resolution.
  float renderScale = 1;
  // The window backend sets antialiasing and renderScale from the frame times (see
  // AdaptiveRenderQuality).
  bool adaptiveQuality = false;
  // Radius (world units) around the camera's focus on the ground that the shadow map covers
  // at most; the renderer shrinks it to the ground the camera sees, for sharper shadows.
  float shadowDistance = 90;
  // World units from the eye to a renderer's bounds centre beyond which its distantMesh is
  // drawn, unless the renderer sets its own. About where the fog starts.
  float detailDistance = 55;
  PostProcessSettings postProcess;
  // The window backend may draw the scene from two threads, half the screen each (a software
  // rasteriser sets up every triangle on the thread that submits it); the picture is the same.
  bool parallelDrawing = true;

  // Asks the window backend to write the next rendered frame to a PNG file.
  void RequestScreenshot(std::filesystem::path file) {
    screenshotRequests.push_back(std::move(file));
  }
  std::vector<std::filesystem::path> screenshotRequests;

 private:
  std::vector<MeshRenderer*> renderers_;
};

}  // namespace engine
