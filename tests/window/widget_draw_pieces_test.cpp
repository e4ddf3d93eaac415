// Widget draw data cut into pieces: the same triangles in the same order with the same state,
// a flush after every full piece, callbacks and small commands left as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/window/widget_draw_pieces.h"

namespace engine {
namespace {

void Flush(const ImDrawList*, const ImDrawCmd*) {}
void Other(const ImDrawList*, const ImDrawCmd*) {}

struct Drawn {
  std::vector<unsigned> indices;  // every index drawn, in order
  std::vector<int> flushesAfter;  // triangles drawn at each flush
};

Drawn Replay(const ImDrawData& data, const ImVec4& clip, ImTextureID texture, unsigned vtx) {
  Drawn drawn;
  unsigned triangles = 0;
  for (int i = 0; i < data.CmdListsCount; ++i)
    for (const ImDrawCmd& c : data.CmdLists[i]->CmdBuffer) {
      if (c.UserCallback == Flush) {
        drawn.flushesAfter.push_back(int(triangles));
        continue;
      }
      if (c.UserCallback) continue;
      EXPECT_EQ(c.ElemCount % 3, 0u);
      EXPECT_EQ(c.ClipRect.z, clip.z);
      EXPECT_EQ(c.TextureId, texture);
      EXPECT_EQ(c.VtxOffset, vtx);
      for (unsigned k = 0; k < c.ElemCount; ++k) drawn.indices.push_back(c.IdxOffset + k);
      triangles += c.ElemCount / 3;
    }
  return drawn;
}

ImDrawCmd Draw(unsigned offset, unsigned triangles, const ImVec4& clip, ImTextureID texture) {
  ImDrawCmd c;
  c.ClipRect = clip;
  c.TextureId = texture;
  c.VtxOffset = 7;
  c.IdxOffset = offset;
  c.ElemCount = triangles * 3;
  return c;
}

TEST(WidgetDrawPieces, FlushesAfterEveryFullPieceAndDrawsTheSameTriangles) {
  const ImVec4 clip(0, 0, 1280, 720);
  auto* texture = reinterpret_cast<ImTextureID>(std::intptr_t(5));
  struct Case {
    std::vector<std::vector<unsigned>> lists;  // triangles of each draw command, per list
    std::size_t piece;
    std::vector<int> flushesAfter;
  };
  const Case cases[] = {
      {{{10}}, 4, {4, 8}},              // one large command: pieces of 4, 2 left over
      {{{8}}, 4, {4, 8}},               // ends exactly on a piece
      {{{3}}, 4, {}},                   // smaller than a piece: untouched
      {{{3, 3}, {3}}, 4, {4, 8}},       // small commands add up, across lists too
      {{{1, 1, 1, 1, 1}}, 1, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    std::vector<ImDrawList*> lists;
    unsigned offset = 0;
    std::vector<unsigned> expected;
    for (const auto& commands : c.lists) {
      auto* list = new ImDrawList(nullptr);
      list->CmdBuffer.clear();
      ImDrawCmd callback;
      callback.UserCallback = Other;
      list->CmdBuffer.push_back(callback);
      for (unsigned triangles : commands) {
        list->CmdBuffer.push_back(Draw(offset, triangles, clip, texture));
        for (unsigned k = 0; k < triangles * 3; ++k) expected.push_back(offset + k);
        offset += triangles * 3 + 30;  // commands need not be back to back
      }
      lists.push_back(list);
    }
    ImDrawData data;
    data.CmdLists = lists.data();
    data.CmdListsCount = int(lists.size());

    CutIntoPieces(data, c.piece, Flush, nullptr);

    const Drawn drawn = Replay(data, clip, texture, 7);
    EXPECT_EQ(drawn.indices, expected) << "piece " << c.piece;
    EXPECT_EQ(drawn.flushesAfter, c.flushesAfter) << "piece " << c.piece;
    for (ImDrawList* list : lists) {
      EXPECT_EQ(list->CmdBuffer[0].UserCallback, Other);  // the list's own callback stays first
      delete list;
    }
  }
}

}  // namespace
}  // namespace engine
