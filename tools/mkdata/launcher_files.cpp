#include "tools/mkdata/mkdata.h"

namespace mkdata {

void BuildLauncherFiles(const Context&) {}

}  // namespace mkdata
