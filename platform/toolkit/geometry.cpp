/*
 * Implements rectangle intersection and a Region that wraps a pixman 32-bit region. Each Region
 * initialises its own pixman region when it is constructed and finalises it in its destructor, and
 * copies go through pixman's copy. Empty rectangles are filtered out before any call reaches
 * pixman. rects() and extents() turn pixman's corner-pair boxes back into x, y, width and height.
 */
#include "platform/toolkit/geometry.h"

#include <algorithm>

namespace toolkit {

Rect Rect::intersected(const Rect& o) const {
    int l = std::max(x, o.x);
    int t = std::max(y, o.y);
    int r = std::min(right(), o.right());
    int b = std::min(bottom(), o.bottom());
    // Edges that meet or cross give an empty rectangle: {0,0,10,10} and {10,0,5,5} share no pixel,
    // since r equals l at 10.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

Region::Region() {
    pixman_region32_init(&m_region);
}

Region::Region(const Rect& r) {
    // An empty rectangle makes an empty region; pixman takes width and height as unsigned, so a
    // negative size is never passed to it.
    if (r.empty())
        pixman_region32_init(&m_region);
    else
        pixman_region32_init_rect(&m_region, r.x, r.y, static_cast<unsigned>(r.w),
                                  static_cast<unsigned>(r.h));
}

Region::~Region() {
    pixman_region32_fini(&m_region);
}

Region::Region(const Region& other) {
    // The destination is initialised first, since pixman's copy writes into an initialised region.
    pixman_region32_init(&m_region);
    pixman_region32_copy(&m_region, const_cast<pixman_region32_t*>(&other.m_region));
}

Region& Region::operator=(const Region& other) {
    if (this != &other) pixman_region32_copy(&m_region, const_cast<pixman_region32_t*>(&other.m_region));
    return *this;
}

void Region::add(const Rect& r) {
    if (r.empty()) return;
    pixman_region32_union_rect(&m_region, &m_region, r.x, r.y, static_cast<unsigned>(r.w),
                               static_cast<unsigned>(r.h));
}

void Region::add(const Region& other) {
    pixman_region32_union(&m_region, &m_region, const_cast<pixman_region32_t*>(&other.m_region));
}

void Region::intersect(const Rect& r) {
    if (r.empty()) {
        clear();
        return;
    }
    pixman_region32_intersect_rect(&m_region, &m_region, r.x, r.y, static_cast<unsigned>(r.w),
                                   static_cast<unsigned>(r.h));
}

void Region::subtract(const Rect& r) {
    if (r.empty()) return;
    Region other(r);
    pixman_region32_subtract(&m_region, &m_region, &other.m_region);
}

void Region::clear() {
    // Finalising and re-initialising frees the old rectangles and leaves an empty region that can
    // still be used.
    pixman_region32_fini(&m_region);
    pixman_region32_init(&m_region);
}

bool Region::empty() const {
    return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&m_region));
}

long long Region::area() const {
    long long total = 0;
    // pixman's rectangles do not overlap, so their sum is the pixel count: a 10x10 and a 5x4
    // rectangle give 100 + 20 = 120. The long long product keeps large rectangles from overflowing
    // int.
    for (const Rect& r : rects())
        total += static_cast<long long>(r.w) * r.h;
    return total;
}

Rect Region::extents() const {
    const pixman_box32_t* e = pixman_region32_extents(const_cast<pixman_region32_t*>(&m_region));
    return {e->x1, e->y1, e->x2 - e->x1, e->y2 - e->y1};
}

std::vector<Rect> Region::rects() const {
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&m_region), &n);
    std::vector<Rect> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1});
    return out;
}

bool Region::intersects(const Rect& r) const {
    if (r.empty()) return false;
    pixman_box32_t box{r.x, r.y, r.right(), r.bottom()};
    return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(&m_region), &box) !=
           PIXMAN_REGION_OUT;
}

} // namespace toolkit
