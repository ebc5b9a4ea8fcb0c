/*
 * Finds the executable's folder by reading the /proc/self/exe link and cutting the path at its
 * last slash.
 */
#include "game/program_folder.h"

#include <climits>
#include <unistd.h>

namespace game {

std::string programFolder() {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminating null, and a length that fills the whole buffer may be
    // truncated, so it counts as failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return ".";
    std::string path(buffer, static_cast<std::size_t>(length));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace game
