/*
 * Writes a byte vector to a file under the context's output directory, replacing any previous
 * contents, and throws when opening, writing or closing fails.
 */
#include <cstdio>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

void WriteOut(const Context& ctx, const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = ctx.out + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot write " + path);
  const size_t n = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  // fclose runs first, so the file is closed even after a short write.
  const bool ok = std::fclose(f) == 0 && n == bytes.size();
  if (!ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace mkdata
