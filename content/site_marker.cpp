// The construction site marker: fence, scaffold and materials, a crane, and a world-following
// countdown with a progress bar. The game finds its parts by child index (see AddSiteMarker).
#include <vector>

#include "content/layers.h"
#include "content/materials.h"
#include "content/mesh_kit.h"
#include "content/palette.h"
#include "content/template_families.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace content {

namespace p = palette;
namespace em = engine::meshes;

// Thin bars and poles: a pixel or two across at the play distance, so they keep only the
// faces that show from above and the side (a rail's ends sit in its posts).
constexpr unsigned kPole = em::kSideFaces;
constexpr unsigned kRailAlongZ = em::kFaceTop | em::kFaceMinusX | em::kFacePlusX;
constexpr unsigned kRailAlongX = em::kFaceTop | em::kFaceMinusZ | em::kFacePlusZ;
// A site always stands square to the view, which looks north: a thin part's side toward +z
// never shows, and its shadow comes from its top and other sides. (Not the walls and the
// crane's chords: their shadows need it.) A part at least three quarters as deep as it is tall
// needs no +z side for its shadow either: the sun is high enough that its top alone casts it.
constexpr unsigned kBack = em::kFacePlusZ;
constexpr unsigned kDeepBlock = em::kNoBottom & ~kBack;
// World units from the eye beyond which a site and its crane draw their simpler shapes: just
// nearer than the opening view, so only a zoomed-in camera sees the posts and the lattice.
constexpr float kSimpleSiteFrom = 24;
// Beyond this a site is a dozen pixels across (the whole map in view): its farthest shapes
// keep the blocks that give it its colours and shadow, and drop what is under a pixel.
constexpr float kFarthestSiteFrom = 60;

namespace {

// A thin part seen from kSimpleSiteFrom on, where it is a pixel or two wide: a single face
// toward the camera and one toward the sun, so it still casts its thin shadow.
constexpr unsigned kFarSliver = em::kFaceMinusZ | em::kFaceMinusX;
// A block seen from kFarthestSiteFrom on: its faces toward the sky, the camera and the sun.
constexpr unsigned kFarBlock = em::kFaceTop | em::kFaceMinusZ | em::kFaceMinusX;

// The three shapes of a site and of its crane, by distance from the eye.
enum class Form { kNear, kSimple, kFarthest };

// The faces a part draws in each form; none leaves the part out.
unsigned FacesIn(Form form, unsigned near, unsigned simple, unsigned farthest) {
  return form == Form::kNear ? near : form == Form::kSimple ? simple : farthest;
}

// A box of the kit, left out where it has no faces.
void Part(MeshKit& k, const Vec3& centre, const Vec3& size, const engine::Color& color, float yaw,
          unsigned faces) {
  if (faces != 0) k.Box(centre, size, color, yaw, faces);
}

// Simple: drawn from kSimpleSiteFrom on, where posts and poles are about a pixel wide: it
// leaves out the fence posts and the scaffold's back poles and rails, lays the rails as flat
// strips as wide as a rail's top and side look from above, stacks the planks as one block and
// the bricks on their pallet as another. What stays is closed toward the sun, or its shadow
// would go, except where a part is deep enough that its top casts the shadow alone.
// Farthest: from kFarthestSiteFrom on, the blocks that give the site its colours and shadow,
// one fence strip a side and the upper plank walk.
MeshPtr SiteMesh(Form form) {
  const bool near = form == Form::kNear;
  MeshKit k;
  // The gravel's edges are a pixel tall even up close: its top alone carries it.
  k.Box({0, 0.02f, 0}, {1.8f, 0.04f, 1.8f}, p::kGravel, 0, em::kFaceTop);
  // The poured foundation.
  k.Box({0.1f, 0.08f, -0.1f}, {1.1f, 0.1f, 1.0f}, p::kConcrete, 0,
        FacesIn(form, em::kNoBottom, kDeepBlock, kFarBlock));
  // Orange site fence on posts, with a gate gap at the front.
  const float e = 0.86f;
  for (float side : {-1.f, 1.f}) {
    for (float y : {0.14f, 0.3f}) {
      if (!near) {  // the strip's top where the rail's is (a flat box would face either way)
        if (form == Form::kFarthest && y < 0.3f) continue;
        const float top = y + 0.02f;
        k.Bar({-e, top, side * e}, {e, top, side * e}, 0.05f, 0.01f, p::kFenceOrange, em::kFaceTop);
        k.Bar({side * e, top, -e}, {side * e, top, e}, 0.05f, 0.01f, p::kFenceOrange, em::kFaceTop);
        continue;
      }
      // A bar along x turns its local -x side toward +z.
      k.Bar({-e, y, side * e}, {e, y, side * e}, 0.03f, 0.05f, p::kFenceOrange,
            kRailAlongZ & ~em::kFaceMinusX);
      k.Bar({side * e, y, -e}, {side * e, y, e}, 0.03f, 0.05f, p::kFenceOrange, kRailAlongZ);
    }
  }
  // Corner posts and one in the middle of each run: the rails read as a fence without more.
  for (int i = 0; i <= 2 && near; ++i) {
    const float t = -e + e * float(i);
    const bool corner = i != 1;  // the runs along x already set the corner posts
    std::vector<Vec3> posts = {Vec3(t, 0, e), Vec3(t, 0, -e)};
    if (!corner) posts.insert(posts.end(), {Vec3(e, 0, t), Vec3(-e, 0, t)});
    for (Vec3 at : posts)
      k.Box(at + Vec3(0, 0.18f, 0), {0.04f, 0.36f, 0.04f}, p::kTrim, 0, kPole & ~kBack);
  }
  // Scaffold around a first course of walls (the one along z reaches back far enough that
  // its top carries its shadow).
  k.Box({0.1f, 0.35f, -0.5f}, {1.0f, 0.45f, 0.1f}, p::kBrick, 0,
        FacesIn(form, em::kNoBottom, em::kNoBottom, kFarBlock));
  k.Box({-0.35f, 0.3f, -0.1f}, {0.1f, 0.35f, 0.9f}, p::kBrick, 0,
        FacesIn(form, em::kNoBottom, kDeepBlock, kFarBlock));
  for (float x : {-0.4f, 0.6f})
    for (float z : {-0.68f, -0.36f})
      Part(k, {x, 0.55f, z}, {0.03f, 1.1f, 0.03f}, p::kMetal, 0,
           FacesIn(form, kPole & ~kBack, z < -0.5f ? kFarSliver : 0, 0));
  for (float y : {0.5f, 1.05f}) {
    Part(k, {0.1f, y, -0.68f}, {1.04f, 0.03f, 0.03f}, p::kMetal, 0,
         FacesIn(form, kRailAlongX & ~kBack, 0, 0));
    Part(k, {0.1f, y, -0.52f}, {1.04f, 0.02f, 0.3f}, p::kPlank, 0,
         FacesIn(form, kRailAlongX & ~kBack, kRailAlongX & ~kBack,
                 y > 1 ? unsigned(em::kFaceTop) : 0u));
  }
  // Materials: a stack of planks and a pallet of bricks (farther off: a block each).
  if (near) {
    for (int i = 0; i < 2; ++i)
      k.Box({0.5f, 0.1f + 0.075f * float(i), 0.5f}, {0.6f, 0.075f, 0.24f}, p::kPlank, float(i) * 8,
            em::kNoBottom);
    k.Box({-0.45f, 0.06f, 0.5f}, {0.4f, 0.04f, 0.34f}, p::kWood, 0, em::kNoBottom);
    k.Box({-0.45f, 0.18f, 0.5f}, {0.34f, 0.2f, 0.28f}, p::kBrick, 0, em::kNoBottom);
  } else {
    const unsigned block = FacesIn(form, 0, kDeepBlock, kFarBlock);
    k.Box({0.5f, 0.1375f, 0.5f}, {0.6f, 0.15f, 0.24f}, p::kPlank, 0, block);
    k.Box({-0.45f, 0.14f, 0.5f}, {0.36f, 0.28f, 0.3f}, p::kBrick, 0, block);
  }
  return k.Build();
}

// Simple: drawn from kSimpleSiteFrom on, where the lattice's chords and rungs are under a
// pixel and blur into a hatched yellow: a solid mast, a little slimmer than the lattice so it
// weighs the same, and the pole, cable and hook as slivers. Farthest: the mast, the jib and
// the weight, the cab; the pole, cable and hook are under a pixel.
MeshPtr CraneMesh(Form form) {
  MeshKit k;
  const Vec3 mast{-0.62f, 0, 0.62f};
  const float height = 2.9f;
  k.Box(mast + Vec3(0, 0.05f, 0), {0.4f, 0.1f, 0.4f}, p::kConcrete, 0,
        FacesIn(form, em::kNoBottom, kDeepBlock, kFarBlock));
  if (form != Form::kNear) {
    k.Box(mast + Vec3(0, height / 2, 0), {0.12f, height, 0.12f}, p::kCraneYellow, 0,
          FacesIn(form, 0, kPole, kFarSliver));
  } else {
    // A lattice mast: four chords and cross rungs.
    for (float x : {-0.08f, 0.08f})
      for (float z : {-0.08f, 0.08f})
        k.Box(mast + Vec3(x, height / 2, z), {0.035f, height, 0.035f}, p::kCraneYellow, 0, kPole);
    for (int i = 1; i < 6; ++i) {
      const float y = height * float(i) / 6;
      k.Box(mast + Vec3(0, y, 0.08f), {0.19f, 0.025f, 0.025f}, p::kCraneYellow, 0,
            kRailAlongX & ~kBack);
      k.Box(mast + Vec3(0.08f, y, 0), {0.025f, 0.025f, 0.19f}, p::kCraneYellow, 0, kRailAlongZ);
    }
  }
  // Jib toward the site and counter-jib in one beam, the weight, cab and hook. The camera never
  // comes below the jib's height near a site, so the parts up there leave out their bottoms.
  k.Box(mast + Vec3(0.563f, height + 0.05f, -0.563f), {0.1f, 0.1f, 2.544f}, p::kCraneYellow, 135,
        em::kNoBottom);
  k.Box(mast + Vec3(-0.24f, height - 0.05f, 0.24f), {0.2f, 0.2f, 0.18f}, p::kDarkConcrete, 135,
        em::kNoBottom);
  k.Box(mast + Vec3(0, height - 0.1f, 0), {0.22f, 0.2f, 0.22f}, p::kTrim, 0,
        FacesIn(form, em::kNoBottom, kDeepBlock, kFarBlock));
  Part(k, mast + Vec3(0, height + 0.3f, 0), {0.05f, 0.5f, 0.05f}, p::kCraneYellow, 0,
       FacesIn(form, kPole, kFarSliver, 0));
  const Vec3 hook = mast + Vec3(1.0f, 0, -1.0f);
  Part(k, hook + Vec3(0, height - 0.5f, 0), {0.015f, 1.0f, 0.015f}, p::kDarkMetal, 0,
       FacesIn(form, kPole, em::kFaceMinusZ, 0));
  Part(k, hook + Vec3(0, height - 1.05f, 0), {0.08f, 0.1f, 0.08f}, p::kDarkMetal, 0,
       FacesIn(form, em::kNoBottom, kFarSliver | em::kFaceTop, 0));
  return k.Build();
}

void AddMeshChild(engine::ObjectTemplate& t, const std::string& name, MeshPtr mesh, MeshPtr simple,
                  MeshPtr farthest) {
  auto& child = t.Child(name);
  child.layer = t.layer;
  child.Add<engine::MeshRenderer>([mesh, simple, farthest](engine::MeshRenderer& r) {
    r.mesh = mesh;
    r.distantMesh = simple;
    r.detailDistance = kSimpleSiteFrom;
    r.farMesh = farthest;
    r.farDistance = kFarthestSiteFrom;
    r.material = BodyMaterial();
  });
}

}  // namespace

// Child layout the game relies on: 0 "Site" and 1 "Crane" (geometry), 2 "Canvas" (a
// world-following rect 2.6 units up) holding 0 "TimeText" (Text) and 1 "Bar" (Image) whose
// child 0 "Fill" is the horizontally filled Image (fillAmount 0..1).
void AddSiteMarker(TemplateLibrary& library) {
  auto t = std::make_shared<engine::ObjectTemplate>("site.marker");
  t->layer = kBuildingLayer;
  AddMeshChild(*t, "Site", SiteMesh(Form::kNear), SiteMesh(Form::kSimple),
               SiteMesh(Form::kFarthest));
  AddMeshChild(*t, "Crane", CraneMesh(Form::kNear), CraneMesh(Form::kSimple),
               CraneMesh(Form::kFarthest));

  auto& canvas = t->Child("Canvas");
  canvas.Add<engine::UiRect>([](engine::UiRect& r) {
    r.Anchor({0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {82, 40});
    r.followWorld = true;
    r.worldOffset = {0, 2.6f, 0};
  });
  canvas.Add<engine::Panel>([](engine::Panel& panel) {
    panel.raycastTarget = false;  // clicks go through to the city
    panel.background = {0.07f, 0.09f, 0.12f, 0.78f};
    panel.cornerRadius = 8;
    panel.border = {1, 1, 1, 0.1f};
  });
  auto& text = canvas.Child("TimeText");
  text.Add<engine::UiRect>([](engine::UiRect& r) {
    r.Anchor({0.5f, 1}, {0.5f, 1}, {0, -2}, {80, 24});
  });
  text.Add<engine::Text>([](engine::Text& x) {
    x.fontSize = 17;
    x.bold = true;
    x.align = engine::HAlign::Center;
    x.color = {1, 1, 1, 1};
  });
  auto& bar = canvas.Child("Bar");
  bar.Add<engine::UiRect>([](engine::UiRect& r) {
    r.Anchor({0.5f, 0}, {0.5f, 0}, {0, 7}, {64, 9});
  });
  bar.Add<engine::Image>([](engine::Image& image) {
    image.raycastTarget = false;
    image.color = {0.02f, 0.03f, 0.04f, 0.9f};
    image.cornerRadius = 4;
  });
  auto& fill = bar.Child("Fill");
  fill.Add<engine::UiRect>([](engine::UiRect& r) {
    r.Stretch();
    r.sizeDelta = {-2, -2};  // a 1-pixel rim of the dark back stays visible
  });
  fill.Add<engine::Image>([](engine::Image& image) {
    image.raycastTarget = false;
    image.color = Color::Rgb8(150, 214, 72);
    image.fillMethod = engine::FillMethod::Horizontal;
    image.fillAmount = 0;
    image.cornerRadius = 3;
  });
  library.Add("site.marker", t);
}

}  // namespace content
