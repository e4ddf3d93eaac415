// The post-processing passes: the glow's bright pass and soft blur at an eighth of the screen,
// an optional blur at a half or a quarter, then one full-screen pass that does all per-pixel
// work.
#include "engine/window/gl_post_chain.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/window/gl_post_lut.h"
#include "engine/window/gl_post_shaders.h"

namespace engine {

namespace {

// Effects compiled into the composite pass; a bit each.
enum EffectBit : unsigned {
  kLens = 1,
  kChromatic = 2,
  kBlur = 4,
  kSharpen = 8,
  kBloom = 16,
  kGrading = 32,
  kLut = 64,
  kVignette = 128,
  kGamma = 256,
  kSmoothEdges = 512,
  kDither = 1024,
};

constexpr const char* kDefines[] = {"LENS",  "CHROMATIC",    "BLUR",  "SHARPEN",
                                    "BLOOM", "GRADING",      "LUT",   "VIGNETTE",
                                    "GAMMA", "SMOOTH_EDGES", "DITHER"};

// Texture units of the composite pass.
enum Unit { kSceneUnit, kBlurredUnit, kBloomUnit, kLutUnit };

// Blur radii (pixels at 1280 x 720) up to this come from the half-size downsample alone.
constexpr float kHalfSizeBlurRadius = 2;

// How much of the blurred picture the full-screen pass mixes in.
float BlurMix(const PostProcessSettings& s) { return std::clamp(s.blur.radius, 0.f, 1.f); }

Vec3 GlowTint(const PostProcessSettings& s) {
  return s.bloom.color.rgb() * std::max(s.bloom.amount, 0.f);
}

// The effects that change the picture with these values, the master switch aside.
unsigned EffectMask(const PostProcessSettings& s) {
  unsigned mask = 0;
  if (s.lens.enabled && s.lens.amount != 0) mask |= kLens;
  if (s.chromatic.enabled) mask |= kChromatic;
  if (s.blur.enabled && s.blur.radius > 0) mask |= kBlur;
  if (s.grading.enabled && s.grading.sharpness > 0) mask |= kSharpen;
  if (s.bloom.enabled && s.bloom.amount > 0) mask |= kBloom;
  if (s.grading.enabled) mask |= kGrading;
  if (s.grading.enabled && s.grading.gamma != 0) mask |= kGamma;  // pow is dear per pixel
  if (s.lut.enabled && s.lut.amount > 0) mask |= kLut;
  if (s.vignette.enabled && s.vignette.amount > 0) mask |= kVignette;
  if (mask != 0) mask |= kDither;  // smooth gradients the effects make would band in 8 bits
  return mask;
}

void SetSampler(const GlProgram& p, const char* name, int unit) {
  glUniform1i(p.Uniform(name), unit);
}

void BindTexture(int unit, GLenum kind, GLuint texture) {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(kind, texture);
}

}  // namespace

// A colour texture with its framebuffer; filtered linearly, clamped at the edges.
struct GlPostChain::Target {
  int width = 0, height = 0;
  GLuint texture = 0, framebuffer = 0;
  bool owned = true;

  // Another's texture, only read: nothing to make or free.
  Target(GLuint existing, int w, int h) : width(w), height(h), texture(existing), owned(false) {}

  Target(int w, int h) : width(std::max(w, 1)), height(std::max(h, 1)) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  }
  ~Target() {
    if (!owned) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  void BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
  }
  Vec2 texel() const { return {1.f / float(width), 1.f / float(height)}; }
};

// One variant of the composite pass and where its uniforms are.
struct GlPostChain::Composite {
  GlProgram program;
  GLint aspect, lens, chromatic, time, blurMix, sharpness, bloomColor, gradeColor, grade, gamma,
      lut, vignetteColor, vignette;

  explicit Composite(const std::string& defines)
      : program("post composite", shaders::kPostVertex, shaders::kPostCompositeFragment,
                defines.c_str()),
        aspect(program.Uniform("uAspect")),
        lens(program.Uniform("uLens")),
        chromatic(program.Uniform("uChromatic")),
        time(program.Uniform("uTime")),
        blurMix(program.Uniform("uBlurMix")),
        sharpness(program.Uniform("uSharpness")),
        bloomColor(program.Uniform("uBloomColor")),
        gradeColor(program.Uniform("uGradeColor")),
        grade(program.Uniform("uGrade")),
        gamma(program.Uniform("uGamma")),
        lut(program.Uniform("uLutScaleOffsetAmount")),
        vignetteColor(program.Uniform("uVignetteColor")),
        vignette(program.Uniform("uVignette")) {
    program.Use();
    SetSampler(program, "uScene", kSceneUnit);
    SetSampler(program, "uBlurred", kBlurredUnit);
    SetSampler(program, "uBloom", kBloomUnit);
    SetSampler(program, "uLut", kLutUnit);
  }
};

GlPostChain::GlPostChain()
    : downsample_("post downsample", shaders::kPostVertex, shaders::kPostDownsampleFragment),
      blur_("post blur", shaders::kPostVertex, shaders::kPostBlurFragment),
      glow_("post glow", shaders::kPostVertex, shaders::kPostGlowFragment),
      bright_("post bright", shaders::kPostVertex, shaders::kPostBrightFragment) {
  glGenVertexArrays(1, &emptyVertexArray_);
  for (const GlProgram* p : {&downsample_, &blur_, &glow_, &bright_}) {
    p->Use();
    SetSampler(*p, "uSource", 0);
  }
}

GlPostChain::~GlPostChain() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteTextures(1, &lut_);
}

bool GlPostChain::Active(const PostProcessSettings& settings, bool smoothEdges) {
  return smoothEdges || (settings.enabled && EffectMask(settings) != 0);
}

void GlPostChain::Rebuild(const PostProcessSettings& settings) {
  built_ = true;
  revision_ = settings.revision;
  settingsMask_ = EffectMask(settings);
  if ((settingsMask_ & kLut) && (!lutUploaded_ || uploadedLut_ != settings.lut.table)) {
    const ColorLut own = settings.lut.table ? ColorLut() : WarmAfternoonLut();
    const ColorLut& table = settings.lut.table ? *settings.lut.table : own;
    lutUploaded_ = UploadLut(table, lut_);
    uploadedLut_ = settings.lut.table;
    lutSize_ = lutUploaded_ ? table.size : 0;
  }
  if (!lutUploaded_) settingsMask_ &= ~unsigned(kLut);
}

void GlPostChain::ChooseComposite(unsigned mask) {
  if (composite_ && mask == mask_) return;
  mask_ = mask;
  auto& slot = composites_[mask_];
  if (!slot) {
    std::string defines;
    for (unsigned bit = 0; bit < std::size(kDefines); ++bit)
      if (mask_ & (1u << bit)) defines += std::string("#define ") + kDefines[bit] + "\n";
    slot = std::make_unique<Composite>(defines);
  }
  composite_ = slot.get();
}

void GlPostChain::Resize(int width, int height) {
  if (bloomBright_ && width == sceneWidth_ && height == sceneHeight_) return;
  sceneWidth_ = width;
  sceneHeight_ = height;
  bloomBright_ = std::make_unique<Target>(width / 8, height / 8);
  bloomGlow_ = std::make_unique<Target>(width / 8, height / 8);
  blurredHalf_ = std::make_unique<Target>(width / 2, height / 2);
  blurredQuarter_ = std::make_unique<Target>(width / 4, height / 4);
  blurredQuarterSwap_ = std::make_unique<Target>(width / 4, height / 4);
}

void GlPostChain::Downsample(const Target& from, const Target& to) const {
  to.BindForDrawing();
  downsample_.Use();
  // Taps a quarter of the way from the centre of the output texel to its corners.
  const Vec2 tap = Vec2(from.width, from.height) / Vec2(to.width, to.height) * 0.25f * from.texel();
  glUniform2f(downsample_.Uniform("uTexel"), tap.x, tap.y);
  BindTexture(0, GL_TEXTURE_2D, from.texture);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPostChain::Blur(const Target& from, const Target& via, Vec2 spread) const {
  blur_.Use();
  const GLint step = blur_.Uniform("uStep");
  via.BindForDrawing();
  glUniform2f(step, spread.x * from.texel().x, 0);
  BindTexture(0, GL_TEXTURE_2D, from.texture);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  from.BindForDrawing();
  glUniform2f(step, 0, spread.y * via.texel().y);
  BindTexture(0, GL_TEXTURE_2D, via.texture);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPostChain::Glow(const Target& from, const Target& to, float spread,
                       const PostProcessSettings& settings, float aspect) const {
  to.BindForDrawing();
  glow_.Use();
  glUniform2f(glow_.Uniform("uStep"), spread * from.texel().x, spread * from.texel().y);
  // The composite reads the vignette from here only without lens distortion (see the shader).
  const auto& v = settings.vignette;
  const bool inGlow = (mask_ & kVignette) && !(mask_ & kLens);
  glUniform3f(glow_.Uniform("uVignette"), inGlow ? std::clamp(v.amount, 0.f, 1.f) : 0.f,
              std::clamp(v.softness, 0.f, 1.f), aspect);
  BindTexture(0, GL_TEXTURE_2D, from.texture);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPostChain::Apply(const PostProcessSettings& settings, bool smoothEdges,
                        GLuint sceneFramebuffer, GLuint sceneTexture, int sceneWidth,
                        int sceneHeight, int width, int height) {
  if (!built_ || settings.revision != revision_) Rebuild(settings);
  ChooseComposite((settings.enabled ? settingsMask_ : 0) |
                  (smoothEdges ? unsigned(kSmoothEdges) : 0u));
  Resize(sceneWidth, sceneHeight);
  ++frame_;

  std::optional<Target> inPlace;
  const Target* scene = nullptr;
  if (sceneTexture) {
    scene = &inPlace.emplace(sceneTexture, sceneWidth, sceneHeight);
  } else {  // multisampled: resolved into a copy first
    if (!sceneCopy_ || sceneCopy_->width != sceneWidth || sceneCopy_->height != sceneHeight)
      sceneCopy_ = std::make_unique<Target>(sceneWidth, sceneHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneCopy_->framebuffer);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    scene = sceneCopy_.get();
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVertexArray_);
  if (mask_ & kBloom) {
    const auto& b = settings.bloom;
    const float knee = std::max(b.threshold * std::clamp(b.softness, 0.f, 1.f), 1e-4f);
    // Two passes at an eighth of the screen: with a software rasteriser every pass has a
    // fixed cost, so the glow is one bright pass and one wide soft blur, its spread (1 to 2.5
    // texels, 8 to 20 pixels) set by diffuse.
    bright_.Use();
    bloomBright_->BindForDrawing();
    glUniform2f(bright_.Uniform("uTexel"), scene->texel().x, scene->texel().y);
    glUniform1f(bright_.Uniform("uThreshold"), b.threshold);
    glUniform1f(bright_.Uniform("uKnee"), knee);
    BindTexture(0, GL_TEXTURE_2D, scene->texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Glow(*bloomBright_, *bloomGlow_, 1 + 1.5f * std::clamp(b.diffuse, 0.f, 1.f), settings,
         float(width) / float(std::max(height, 1)));
  }
  if (mask_ & kBlur) {
    // A small radius is the half-size downsample alone (its taps already span 4 x 4 pixels); a
    // larger one a Gaussian at a quarter size, where a texel is four pixels and the Gaussian
    // spans about two texels per unit of spread. Full-size work stays at one pass.
    const float radius = settings.blur.radius;
    if (radius <= kHalfSizeBlurRadius) {
      Downsample(*scene, *blurredHalf_);
      blurred_ = blurredHalf_.get();
    } else {
      Downsample(*scene, *blurredQuarter_);
      Blur(*blurredQuarter_, *blurredQuarterSwap_, Vec2(radius / 8));
      blurred_ = blurredQuarter_.get();
    }
  }
  DrawComposite(settings, *scene, width, height);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlPostChain::DrawComposite(const PostProcessSettings& s, const Target& scene, int width,
                                int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  const Composite& c = *composite_;
  c.program.Use();
  glUniform1f(c.aspect, float(width) / float(std::max(height, 1)));
  BindTexture(kSceneUnit, GL_TEXTURE_2D, scene.texture);
  if (mask_ & kLens) glUniform1f(c.lens, std::clamp(s.lens.amount, -1.f, 1.f));
  if (mask_ & kChromatic) {
    // The offset is in pixels of a 1280-wide screen, at the edge (half a screen from centre).
    glUniform3f(c.chromatic, s.chromatic.offset / 1280.f * 2, std::max(s.chromatic.fishEye, 0.f),
                std::clamp(s.chromatic.glitch, 0.f, 1.f));
    glUniform1f(c.time, float(frame_) / 60.f);
  }
  if (mask_ & kBlur) {
    glUniform1f(c.blurMix, BlurMix(s));
    BindTexture(kBlurredUnit, GL_TEXTURE_2D, blurred_->texture);
  }
  if (mask_ & kSharpen) glUniform1f(c.sharpness, std::clamp(s.grading.sharpness, 0.f, 1.f) * 2);
  if (mask_ & kBloom) {
    const Vec3 tint = GlowTint(s);
    glUniform3f(c.bloomColor, tint.x, tint.y, tint.z);
    BindTexture(kBloomUnit, GL_TEXTURE_2D, bloomGlow_->texture);
  }
  if (mask_ & kGrading) {
    const auto& g = s.grading;
    const Vec3 color = g.color.rgb() * std::exp2(g.exposure);
    glUniform3f(c.gradeColor, color.x, color.y, color.z);
    glUniform3f(c.grade, std::max(g.contrast, -1.f), g.brightness, std::max(g.saturation, -1.f));
    glUniform1f(c.gamma, std::exp2(-std::clamp(g.gamma, -1.f, 1.f)));
  }
  if (mask_ & kLut) {
    const float size = float(lutSize_);
    glUniform3f(c.lut, (size - 1) / size, 0.5f / size, std::clamp(s.lut.amount, 0.f, 1.f));
    BindTexture(kLutUnit, GL_TEXTURE_3D, lut_);
  }
  if (mask_ & kVignette) {
    const auto& v = s.vignette;
    glUniform3f(c.vignetteColor, v.color.r, v.color.g, v.color.b);
    glUniform2f(c.vignette, std::clamp(v.amount, 0.f, 1.f), std::clamp(v.softness, 0.f, 1.f));
  }
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
