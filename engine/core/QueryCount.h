#pragma once
// What a query that writes into a caller's buffer came to: how many results it wrote and how many
// it found. It finds more than it writes only when the buffer was too small; the ones left out
// are not written anywhere, so a caller that must see them all grows its buffer and asks again.

namespace engine {

struct QueryCount {
    int written = 0;
    int found = 0;

    bool truncated() const { return found > written; }
};

}  // namespace engine
