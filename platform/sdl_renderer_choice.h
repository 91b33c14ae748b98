// Which SDL renderer the windows draw with. With a graphics card the GL
// renderer scales the play field for nothing; where GL is only a software
// rasteriser (Mesa's llvmpipe on a machine or virtual machine without a
// card, under Xvfb, over remote desktops) SDL's own software renderer does
// the same pictures for a fraction of the CPU, and the rasteriser's dozens
// of threads and its compiler (some 90 MB) never load.
#pragma once
#include <string>

namespace platform::sdl {

enum class RendererKind { Accelerated, Software };

// True for the GL_RENDERER strings of rasterisers that run on the CPU.
bool IsSoftwareGl(const std::string& gl_renderer);

// QM_RENDERER=software or =accelerated decides; otherwise (unset or "auto")
// a renderer named in SDL_RENDER_DRIVER is left to SDL, and else a child
// process asks GL what it runs on, so the probe's driver never loads here.
// Call before SDL's video starts in this process.
RendererKind ChooseRenderer();

// Applies the choice to SDL's hints; windows then ask SDL for `flags`.
void ApplyRenderer(RendererKind kind);
unsigned RendererFlags(RendererKind kind);

}  // namespace platform::sdl
