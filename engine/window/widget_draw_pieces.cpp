// Rewrites each draw list's commands with a flush callback between pieces.
#include "engine/window/widget_draw_pieces.h"

#include <algorithm>

namespace engine {

// Rebuilds each list's command buffer while the index and vertex buffers stay as they are; the
// pending count carries over between commands and lists, so a piece may span several.
void CutIntoPieces(ImDrawData& data, std::size_t triangles, ImDrawCallback flush, void* userData) {
  // At least one triangle: a piece of 0 indices would keep the loop below from ending.
  const auto piece = unsigned(std::max<std::size_t>(triangles, 1) * 3);  // indices
  unsigned pending = 0;  // indices since the last flush
  for (int i = 0; i < data.CmdListsCount; ++i) {
    ImVector<ImDrawCmd>& commands = data.CmdLists[i]->CmdBuffer;
    ImVector<ImDrawCmd> cut;
    cut.reserve(commands.Size);
    for (const ImDrawCmd& command : commands) {
      if (command.UserCallback) {
        cut.push_back(command);
        continue;
      }
      ImDrawCmd rest = command;
      // With piece 6 and 3 pending, 12 indices become 3, flush, 6, flush, and 3 left pending.
      while (pending + rest.ElemCount >= piece) {
        ImDrawCmd part = rest;
        part.ElemCount = piece - pending;
        cut.push_back(part);
        ImDrawCmd flushCommand = ImDrawCmd();
        flushCommand.ClipRect = rest.ClipRect;
        flushCommand.UserCallback = flush;
        flushCommand.UserCallbackData = userData;
        cut.push_back(flushCommand);
        rest.IdxOffset += part.ElemCount;
        rest.ElemCount -= part.ElemCount;
        pending = 0;
      }
      // A short last piece gets no flush.
      if (rest.ElemCount > 0) {
        cut.push_back(rest);
        pending += rest.ElemCount;
      }
    }
    commands.swap(cut);
  }
}

}  // namespace engine
