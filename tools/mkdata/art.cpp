#include "tools/mkdata/mkdata.h"

namespace mkdata {

void BuildArt(const Context&) {}

}  // namespace mkdata
