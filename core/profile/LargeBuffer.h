#pragma once
// Large buffers (a profile's text, its element index) are touched page by page as they are
// filled; asking for huge pages makes that a few faults instead of thousands.

#include <cstddef>

namespace qv {

// Advises the kernel that the buffer is best backed by huge pages. Does nothing for buffers
// under a few megabytes or where the platform has no such advice.
void AdviseLargeBuffer(const void* data, std::size_t bytes);

}  // namespace qv
