#pragma once
// The objects alive in each graphics layer, for the tests that check that a
// window, a turn or a start-up gives back everything it made.

#include "platform/gdi/live_objects.h"
#include "platform/gdiplus/live_objects.h"
#include "platform/wic/live_objects.h"

#include <cstddef>
#include <ostream>

namespace platformtest {

struct LiveObjects {
    std::size_t gdi = 0;
    std::size_t gdip = 0;
    std::size_t wic = 0;

    bool operator==(const LiveObjects&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const LiveObjects& live) {
        return os << "gdi " << live.gdi << ", gdiplus " << live.gdip << ", wic " << live.wic;
    }
};

inline LiveObjects liveObjects() {
    return {gdi::liveObjectCount(), gdip::liveObjectCount(), wic::liveObjectCount()};
}

} // namespace platformtest
