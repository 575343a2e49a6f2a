#pragma once

#include "engine/storage/resources.hpp"

namespace engine {

/// The table of synthesised sounds ("Sounds/laser_06.wav", "Music/menu.ogg", …) that the
/// build's sound tool generates (in the `resources` library); ends with an entry whose name is
/// null.
extern const EmbeddedResource embedded_sounds[];

/// Every resource built into the binary: the files of resources/ and the synthesised sounds.
inline Resources builtin_resources() { return Resources({embedded_resources, embedded_sounds}); }

}  // namespace engine
