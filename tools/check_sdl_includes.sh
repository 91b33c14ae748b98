#!/usr/bin/env bash
# Only the platform layer may see SDL, ImGui or FluidSynth; everything else
# (the other libraries, tools, tests, benchmarks, fuzz targets) goes through
# its seam. Platform headers with such names ("platform/sdl_keys.h") are the
# seam itself and are allowed; so are other libraries (stb in the tools and
# the font fuzz target).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The header paths each library ships: <SDL.h>, <SDL2/SDL.h>, "SDL_keycode.h";
# <imgui.h>, "imgui_internal.h", <backends/imgui_impl_sdl2.h>; <fluidsynth.h>.
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]((SDL|imgui|fluidsynth)[^">]*|[^">]*/(SDL|imgui|fluidsynth)[^/">]*)[">]'

# Every source file of the tree but platform/'s, build folders and git's.
mapfile -d '' files < <(find . \( -path ./platform -o -path './build*' -o -path ./.git \) -prune -o -type f \
  \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.h' -o -name '*.hh' \
     -o -name '*.hpp' -o -name '*.hxx' -o -name '*.inc' -o -name '*.ipp' \) -print0)
hits=""
if [[ ${#files[@]} -gt 0 ]]; then
  hits=$(grep -nE "$pattern" "${files[@]}" | grep -vE '#[[:space:]]*include[[:space:]]*[<"]platform/' || true)
fi
if [[ -n "$hits" ]]; then
  echo "SDL, ImGui or FluidSynth included outside platform/ (go through a platform/ header instead):" >&2
  echo "$hits" >&2
  exit 1
fi
