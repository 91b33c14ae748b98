#!/usr/bin/env bash
# The libraries form one chain, app -> launcher -> game -> media -> platform:
# each may include only the folders to its right, so none of them links
# back to one above it. The data tools link the media layer only.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# folder: the folders above it, which it must not include
rules=(
  "platform:media game launcher app"
  "media:game launcher app"
  "game:launcher app"
  "launcher:app"
  "tools/mkdata:game launcher app"
  "tools/sheet2png:game launcher app"
)

failed=0
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  above=${rule#*:}
  [[ -d "$folder" ]] || continue
  pattern="#[[:space:]]*include[[:space:]]*[<\"](${above// /|})/"
  hits=$(grep -rnE "$pattern" --include='*.cpp' --include='*.h' "$folder" | cat || true)
  if [[ -n "$hits" ]]; then
    echo "$folder/ includes a library above it (allowed: only what follows it in app -> launcher -> game -> media -> platform):" >&2
    echo "$hits" >&2
    failed=1
  fi
done
exit "$failed"
