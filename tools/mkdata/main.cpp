// mkdata OUT SRC: writes every data file of the game into the data directory
// OUT, from the sources under SRC. Deterministic: the same inputs give the
// same bytes.
#include <cstdio>
#include <exception>

#include "tools/mkdata/mkdata.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mkdata OUT SRC\n");
    return 2;
  }
  mkdata::Context ctx{argv[1], argv[2]};
  try {
    mkdata::BuildArt(ctx);
    mkdata::BuildSound(ctx);
    mkdata::BuildLauncherFiles(ctx);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdata: %s\n", e.what());
    return 1;
  }
  return 0;
}
