// The full-screen post-processing chain: from the scene's framebuffer to the window, through
// bloom, blur and the per-pixel effects of PostProcessSettings.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "engine/render/post_process.h"
#include "engine/window/gl_program.h"

namespace engine {

class GlPostChain {
 public:
  GlPostChain();  // needs the renderer's current GL context
  ~GlPostChain();
  GlPostChain(const GlPostChain&) = delete;
  GlPostChain& operator=(const GlPostChain&) = delete;

  // Whether edges are smoothed or any effect is switched on (with the master switch):
  // otherwise the scene goes to the window untouched and Apply is not needed.
  static bool Active(const PostProcessSettings& settings, bool smoothEdges);

  // Reads the scene (sceneWidth x sceneHeight) from `sceneTexture` in place or, when that is
  // 0, from a copy of `sceneFramebuffer` (multisampled, say), smooths its edges when asked
  // (the scene's own antialiasing when it is not multisampled), runs the effects at that size and
  // writes the window's framebuffer (width x height, the scene stretched to it), leaving it bound.
  // Which effects run and the lookup table are taken again when settings.revision changes; values
  // every frame.
  void Apply(const PostProcessSettings& settings, bool smoothEdges, GLuint sceneFramebuffer,
             GLuint sceneTexture, int sceneWidth, int sceneHeight, int width, int height);

 private:
  struct Target;
  struct Composite;
  void Rebuild(const PostProcessSettings& settings);
  void ChooseComposite(unsigned mask);
  void Resize(int width, int height);
  void Downsample(const Target& from, const Target& to) const;
  void Blur(const Target& from, const Target& via, Vec2 spread) const;
  void Glow(const Target& from, const Target& to, float spread,
            const PostProcessSettings& settings, float aspect) const;
  void DrawComposite(const PostProcessSettings& settings, const Target& scene, int width,
                     int height);

  GlProgram downsample_;
  GlProgram blur_;
  GlProgram glow_;
  GlProgram bright_;
  std::map<unsigned, std::unique_ptr<Composite>> composites_;  // by effect mask
  Composite* composite_ = nullptr;                             // the current mask's
  unsigned settingsMask_ = 0;                                  // the effects the settings ask for
  unsigned mask_ = 0;  // the composite's: those when on, and the edge smoothing
  int revision_ = 0;
  bool built_ = false;
  std::unique_ptr<Target> sceneCopy_, bloomBright_, bloomGlow_, blurredHalf_, blurredQuarter_,
      blurredQuarterSwap_;
  int sceneWidth_ = 0, sceneHeight_ = 0;  // what the glow and blur targets are sized for
  const Target* blurred_ = nullptr;       // the one the composite reads this frame
  GLuint lut_ = 0;
  int lutSize_ = 0;  // entries a side of the uploaded table
  // Which table lut_ holds (null: the built-in one), so a rebuild uploads only a new table.
  std::shared_ptr<const ColorLut> uploadedLut_;
  bool lutUploaded_ = false;
  GLuint emptyVertexArray_ = 0;
  long frame_ = 0;
};

}  // namespace engine
