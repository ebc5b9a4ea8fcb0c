/*
 * Defines Rect, a pixel rectangle with half-open edges, and Region, an owned pixman region. A
 * Region grows by union, shrinks by intersection or subtraction, and lists its pixels as
 * rectangles.
 */
#pragma once
// Pixel rectangles and regions of the window's surface.

#include <pixman.h>

#include <vector>

namespace toolkit {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    // A zero or negative width or height holds no pixel, and Region skips such rectangles.
    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    // Edges are half-open: for {0,0,10,10}, x 9 is inside and x 10 is not.
    bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    Rect translated(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
    Rect intersected(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A set of pixels as a union of rectangles (pixman's region, owned).
class Region {
  public:
    Region();
    explicit Region(const Rect& r);
    ~Region();
    Region(const Region& other);
    Region& operator=(const Region& other);

    void add(const Rect& r);
    void add(const Region& other);
    void intersect(const Rect& r);
    void subtract(const Rect& r);
    void clear();

    bool empty() const;
    long long area() const;
    Rect extents() const;
    std::vector<Rect> rects() const;
    bool intersects(const Rect& r) const;

    pixman_region32_t* raw() { return &m_region; }
    const pixman_region32_t* raw() const { return &m_region; }

  private:
    // Every constructor initialises this region and the destructor finalises it.
    pixman_region32_t m_region;
};

} // namespace toolkit
