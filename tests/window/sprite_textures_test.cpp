// Widget sprites in textures: small ones share an atlas, each at the place its corners name,
// framed by copies of its edge; the atlas grows without losing any; freed places are reused;
// large sprites get a texture of their own; baked shapes take blocks of it but never make it
// grow; with ImGui's font texture there, the atlas is that texture, its glyph pages kept; every
// image, drawn smaller than its pixels, shows its own sprite.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/window/imgui_sprite_textures.h"
#include "window/hidden_gl_window.h"

namespace engine {
namespace {

class SpriteTexturesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl_.ok()) << SDL_GetError();
    textures_.emplace();
  }
  void TearDown() override {
    textures_.reset();  // its textures go while the context lives
  }

  // A sprite whose every pixel tells its sprite and position apart from all others.
  static SpritePtr Numbered(int number, int w, int h) {
    auto sprite = std::make_shared<Sprite>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        sprite->Set(x, y, {float(x) / 255, float(y) / 255, float(number) / 255, 1});
    return sprite;
  }

  // Level 0 of a texture, RGBA8 pixels row by row.
  static std::vector<std::uint32_t> Pixels(ImTextureID texture, int& width, int& height) {
    glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::intptr_t>(texture)));
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<std::uint32_t> pixels(std::size_t(w * h));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    width = w;
    height = h;
    return pixels;
  }

  // Checks the sprite's pixels lie where its image's corners say, with one pixel of the frame
  // around a sprite in the atlas.
  static void ExpectInPlace(const Sprite& sprite, const SpriteImage& image) {
    int w = 0, h = 0;
    const auto pixels = Pixels(image.texture, w, h);
    ASSERT_GT(w * h, 0);
    const int x0 = int(std::lround(image.uv0.x * float(w)));
    const int y0 = int(std::lround(image.uv0.y * float(h)));
    EXPECT_EQ(int(std::lround(image.uv1.x * float(w))) - x0, sprite.width());
    EXPECT_EQ(int(std::lround(image.uv1.y * float(h))) - y0, sprite.height());
    const int frame = x0 > 0 && y0 > 0 ? 1 : 0;
    for (int y = -frame; y < sprite.height() + frame; ++y)
      for (int x = -frame; x < sprite.width() + frame; ++x) {
        const int sx = std::clamp(x, 0, sprite.width() - 1),
                  sy = std::clamp(y, 0, sprite.height() - 1);
        ASSERT_EQ(pixels[std::size_t((y0 + y) * w + x0 + x)],
                  sprite.pixels()[std::size_t(sy * sprite.width() + sx)])
            << "at " << x << ", " << y;
      }
  }

  // The image drawn over 2 x 2 pixels (far smaller than its sprite, so through the texture's
  // minifying filter), RGBA8 pixels row by row.
  static std::vector<std::uint32_t> DrawShrunk(const SpriteImage& image) {
    const GLuint program = ShrinkProgram();
    GLuint target = 0, framebuffer = 0, vertexArray = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    glViewport(0, 0, 2, 2);
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "uCorners"), image.uv0.x, image.uv0.y, image.uv1.x,
                image.uv1.y);
    glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::intptr_t>(image.texture)));
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    std::vector<std::uint32_t> pixels(4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    glDeleteProgram(program);
    return pixels;
  }
  static GLuint ShrinkProgram() {
    const char* vertex = R"(#version 330 core
uniform vec4 uCorners;
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  vUv = mix(uCorners.xy, uCorners.zw, p);
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";
    const char* fragment = R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv); })";
    const GLuint program = glCreateProgram();
    for (auto [kind, source] :
         {std::pair{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
      const GLuint shader = glCreateShader(kind);
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
      glAttachShader(program, shader);
      glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    return program;
  }

  window_test::HiddenGlWindow gl_{"sprites", 16, 16};
  std::optional<SpriteTextures> textures_;
};

TEST_F(SpriteTexturesTest, SmallSpritesShareAnAtlasThatGrowsWithoutLosingAny) {
  std::vector<SpritePtr> sprites;
  std::vector<SpriteImage> images;
  // More than a first atlas holds, of both sizes the game draws and the largest that fits.
  for (int i = 0; i < 40; ++i) {
    sprites.push_back(Numbered(i, i % 3 == 0 ? 52 : 64, i % 5 == 0 ? SpriteTextures::kCell : 40));
    images.push_back(textures_->Get(sprites.back()));
  }
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    SCOPED_TRACE(i);
    const SpriteImage now = textures_->Get(sprites[i]);
    EXPECT_EQ(now.texture, images.front().texture);
    ExpectInPlace(*sprites[i], now);
  }
}

TEST_F(SpriteTexturesTest, ChangesReuploadFreedPlacesAreReusedLargeSpritesStandAlone) {
  auto kept = Numbered(1, 64, 64);
  auto freed = Numbered(2, 30, 30);
  const SpriteImage keptImage = textures_->Get(kept);
  const SpriteImage freedImage = textures_->Get(freed);
  freed.reset();
  textures_->DropExpired();
  auto next = Numbered(3, 20, 20);
  EXPECT_EQ(textures_->Get(next).uv0.x, freedImage.uv0.x);
  EXPECT_EQ(textures_->Get(next).uv0.y, freedImage.uv0.y);
  ExpectInPlace(*next, textures_->Get(next));

  kept->Set(5, 7, {1, 0, 1, 1});
  const SpriteImage changed = textures_->Get(kept);
  EXPECT_EQ(changed.uv0.x, keptImage.uv0.x);
  ExpectInPlace(*kept, changed);

  auto large = Numbered(4, SpriteTextures::kCell + 1, 8);
  const SpriteImage own = textures_->Get(large);
  EXPECT_NE(own.texture, keptImage.texture);
  EXPECT_EQ(own.uv0.x, 0);
  EXPECT_EQ(own.uv1.x, 1);
  ExpectInPlace(*large, own);
}

TEST_F(SpriteTexturesTest, TheFontTextureBecomesTheAtlasAndKeepsItsGlyphPages) {
  constexpr int kW = 24, kH = 16;  // the glyph pages
  std::vector<std::uint32_t> glyphs(kW * kH);
  for (std::size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = std::uint32_t(i + 1) * 2654435761u;
  GLuint font = 0;
  glGenTextures(1, &font);
  glBindTexture(GL_TEXTURE_2D, font);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kW, kH, 0, GL_RGBA, GL_UNSIGNED_BYTE, glyphs.data());
  ImGuiContext* context = ImGui::CreateContext();
  const auto fontId = reinterpret_cast<ImTextureID>(std::intptr_t(font));
  ImGui::GetIO().Fonts->TexID = fontId;

  EXPECT_EQ(textures_->glyphScale().x, 1);  // no atlas yet
  std::vector<SpritePtr> sprites;
  for (int i = 0; i < 70; ++i) {  // the atlas (8 x 8 cells beside the pages) grows once
    sprites.push_back(Numbered(i, 40, 30));
    EXPECT_EQ(textures_->Get(sprites.back()).texture, fontId);
  }
  int w = 0, h = 0;
  const auto pixels = Pixels(fontId, w, h);
  EXPECT_FLOAT_EQ(textures_->glyphScale().x, float(kW) / float(w));
  EXPECT_FLOAT_EQ(textures_->glyphScale().y, float(kH) / float(h));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(pixels[std::size_t(y * w + x)], glyphs[std::size_t(y * kW + x)]) << x << ", " << y;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    SCOPED_TRACE(i);
    const SpriteImage image = textures_->Get(sprites[i]);
    EXPECT_GE(image.uv0.x * float(w), float(kW));  // right of the pages
    ExpectInPlace(*sprites[i], image);
  }
  textures_.reset();
  EXPECT_TRUE(glIsTexture(font));  // ImGui's backend frees it
  glDeleteTextures(1, &font);
  ImGui::DestroyContext(context);
}

TEST_F(SpriteTexturesTest, BakedBlocksUseTheAtlasButNeverMakeItGrow) {
  auto block = Numbered(9, 100, 60);                   // larger than a cell
  EXPECT_FALSE(textures_->GetInAtlas(block).texture);  // no atlas yet: none is made for it
  std::vector<SpritePtr> icons{Numbered(0, 52, 52)};
  const ImTextureID atlas = textures_->Get(icons.back()).texture;
  int side = 0, h = 0;
  Pixels(atlas, side, h);

  const SpriteImage placed = textures_->GetInAtlas(block);
  EXPECT_EQ(placed.texture, atlas);
  ExpectInPlace(*block, placed);
  // A second block would eat into the cells kept for icons.
  auto second = Numbered(10, 100, 60);
  EXPECT_FALSE(textures_->GetInAtlas(second).texture);

  // Icons fill the atlas; the one that finds no cell takes the block's before the atlas grows.
  while (textures_->GetInAtlas(block).texture && icons.size() < 64) {
    icons.push_back(Numbered(int(icons.size()), 52, 52));
    textures_->Get(icons.back());
  }
  int now = 0;
  Pixels(atlas, now, h);
  EXPECT_EQ(now, side);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectInPlace(*icons[i], textures_->Get(icons[i]));
  }
}

TEST_F(SpriteTexturesTest, EveryImageDrawnSmallerShowsItsOwnSprite) {
  // As in the game: the atlas is ImGui's font texture, made with GL's default filtering.
  GLuint font = 0;
  glGenTextures(1, &font);
  glBindTexture(GL_TEXTURE_2D, font);
  const std::vector<std::uint32_t> glyphs(16 * 16, 0xffffffffu);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, glyphs.data());
  ImGuiContext* context = ImGui::CreateContext();
  ImGui::GetIO().Fonts->TexID = reinterpret_cast<ImTextureID>(std::intptr_t(font));

  struct Case {
    const char* what;
    int width, height;
    bool baked;  // placed by GetInAtlas
    std::uint32_t rgba;
  };
  const Case cases[] = {{"icon in the atlas", 52, 52, false, 0xff3366ccu},
                        {"baked block in the atlas", 100, 60, true, 0xff22aa44u},
                        {"sprite with its own texture", 90, 70, false, 0xffcc8811u}};
  std::vector<SpritePtr> sprites;
  for (const Case& c : cases) {
    auto sprite = std::make_shared<Sprite>(c.width, c.height);
    sprite->Clear(
        Color::Rgb8(int(c.rgba & 0xff), int(c.rgba >> 8 & 0xff), int(c.rgba >> 16 & 0xff)));
    sprites.push_back(sprite);
  }
  textures_->Get(sprites[0]);  // the atlas is made for icons; blocks only use it
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const SpriteImage image =
        cases[i].baked ? textures_->GetInAtlas(sprites[i]) : textures_->Get(sprites[i]);
    ASSERT_TRUE(image.texture);
    for (std::uint32_t pixel : DrawShrunk(image)) EXPECT_EQ(pixel, cases[i].rgba);
  }
  textures_.reset();
  glDeleteTextures(1, &font);
  ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace engine
