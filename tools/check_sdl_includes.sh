#!/usr/bin/env bash
# Only the platform layer may see SDL; everything else goes through its seam.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
hits=$(grep -rlE '#\s*include\s*[<"]SDL' --include='*.cpp' --include='*.h' media game launcher app tools tests bench 2>/dev/null | cat || true)
if [[ -n "$hits" ]]; then
  echo "SDL included outside platform/:" >&2
  echo "$hits" >&2
  exit 1
fi
