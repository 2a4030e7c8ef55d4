#pragma once
// Readable cells in test failure messages.
#include <ostream>

#include "engine/Tilemap/Tilemap.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& os, const Cell& c) {
    return os << "(" << c.x << ", " << c.y << ", " << c.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const CellBounds& b) {
    return os << "{origin " << b.origin << " size " << b.size << "}";
}

}  // namespace engine
