// Shadow-map fitting and the depth texture with hardware depth comparison.
#include "engine/window/gl_shadow_map.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/log.h"

namespace engine {

ShadowFrame FitShadowFrame(const Vec3& focus, const Vec3& lightDirection, float radius, int size) {
  const Vec3 dir = glm::normalize(lightDirection);
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // The light's axes at the origin; the region moves inside them in whole texels.
  const Mat4 view = glm::lookAtLH(Vec3(0), dir, up);
  const float texel = 2 * radius / float(size);
  // Depth snaps too, so a camera at rest gives a bit-identical frame and the map is reused.
  const Vec3 centre = glm::round(Vec3(view * Vec4(focus, 1)) / texel) * texel;
  // Depth reaches well past the region so tall casters outside it still cast into it.
  const float depth = radius * 2;
  const Mat4 projection = glm::orthoLH_NO(centre.x - radius, centre.x + radius, centre.y - radius,
                                          centre.y + radius, centre.z - depth, centre.z + depth);
  ShadowFrame frame;
  frame.viewProjection = projection * view;
  const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  frame.textureMatrix = toTexture * frame.viewProjection;
  frame.texelWorldSize = texel;
  return frame;
}

GlShadowMap::GlShadowMap(int size) : size_(size) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits resolve about a hundredth of a world unit over the map's depth range: plenty for
  // the bias below, at half the memory of 24.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering with comparison gives a 2 x 2 percentage-closer filter per lookup.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("The shadow map framebuffer is incomplete; shadows will be missing");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowMap::~GlShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void GlShadowMap::BeginPass() const {
  Bind();
  glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
