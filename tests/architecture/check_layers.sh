#!/usr/bin/env bash
# Fails when an include crosses a layer boundary the architecture forbids.
set -u
src="$1/src"
status=0
report() { echo "layer violation: $1"; echo "$2" | sed 's/^/    /'; status=1; }

hits=$(grep -rnE '#include "(game|content|backend|platform)/' "$src/engine" 2>/dev/null)
[ -n "$hits" ] && report "engine/ must not include game, content, platform or backend code" "$hits"

# The game registers its own command-line options; the engine parses them without naming them.
hits=$(grep -rnE '"--(level|ai-level|scenario|dark|replay|verify-replay|solve|import-scenario)\b' "$src/engine" 2>/dev/null)
[ -n "$hits" ] && report "engine/ must not name the game's command-line options" "$hits"

hits=$(grep -rnE '#include [<"](SDL|GL/|epoxy/|SDL2/)' "$src" 2>/dev/null | grep -v "^$src/backend/sdl/")
[ -n "$hits" ] && report "only backend/sdl may include SDL or GL" "$hits"

hits=$(grep -rnE '#include [<"](bullet/|btBulletCollisionCommon|btBulletDynamicsCommon|BulletCollision/|LinearMath/)' "$src" 2>/dev/null | grep -v "^$src/engine/physics/")
[ -n "$hits" ] && report "only engine/physics may include Bullet" "$hits"

hits=$(grep -rnE '\.\./' "$src" --include='*.hpp' --include='*.cpp' 2>/dev/null | grep '#include')
[ -n "$hits" ] && report "includes are relative to src/ and never climb with .." "$hits"

[ $status -eq 0 ] && echo "layers: ok"
exit $status
