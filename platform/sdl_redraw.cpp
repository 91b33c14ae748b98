/*
 * Folds a Dear ImGui frame's draw data into one 64-bit digest, in drawing order, so that equal
 * data gives equal digests. A null or invalid frame gives the digest's starting value.
 */
#include "platform/sdl_redraw.h"

#include <imgui.h>

namespace platform::sdl {

uint64_t DigestOf(const ImDrawData* frame) {
  Digest d;
  if (frame == nullptr || !frame->Valid) return d.Value();
  d.Add(&frame->DisplaySize, sizeof frame->DisplaySize);
  d.Add(&frame->FramebufferScale, sizeof frame->FramebufferScale);
  for (int i = 0; i < frame->CmdListsCount; ++i) {
    const ImDrawList* list = frame->CmdLists[i];
    // The counts keep the same bytes, divided differently between vertices and indices, from
    // feeding the digest identically.
    const int sizes[2] = {list->VtxBuffer.Size, list->IdxBuffer.Size};
    d.Add(sizes, sizeof sizes);
    d.Add(list->VtxBuffer.Data, static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
    d.Add(list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& c : list->CmdBuffer) {
      // Textures count by identifier only; new contents under the same one leave the digest
      // unchanged.
      const ImTextureID texture = c.GetTexID();
      d.Add(&c.ClipRect, sizeof c.ClipRect);
      d.Add(&texture, sizeof texture);
      d.Add(&c.VtxOffset, sizeof c.VtxOffset);
      d.Add(&c.IdxOffset, sizeof c.IdxOffset);
      d.Add(&c.ElemCount, sizeof c.ElemCount);
      d.Add(&c.UserCallback, sizeof c.UserCallback);
      d.Add(&c.UserCallbackData, sizeof c.UserCallbackData);
    }
  }
  return d.Value();
}

}  // namespace platform::sdl
