#pragma once
// SHA-256 of a byte string, as lower-case hex: how a firmware file is told apart from
// another with the same name. Written here because the Qt-free code links no crypto library.
#include <cstddef>
#include <string>

namespace jobs {

std::string Sha256Hex(const unsigned char* data, std::size_t size);

}  // namespace jobs
