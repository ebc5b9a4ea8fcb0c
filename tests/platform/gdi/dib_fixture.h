/*
 * Supplies shared test helpers. ByWhat names parameterised cases, topDownHeader builds a top-down
 * 32-bit header, Dib owns a DIB section and its pixels, and DibDc selects a Dib into a new memory
 * context. DibDc puts the previous object back before deleting the context, so the Dib's bitmap is
 * free to be deleted afterwards.
 */
#pragma once
// Small 32-bit bitmaps and memory contexts for the gdi and ole tests.

#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace gditest {

// Names parameterised cases after their `what` field.
struct ByWhat {
    // gtest accepts only letters, digits and underscores in case names, so each `what` string must
    // keep to those.
    template <typename Param> std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return info.param.what;
    }
};

inline gdi::BitmapInfoHeader topDownHeader(int width, int height) {
    gdi::BitmapInfoHeader h;
    h.width = width;
    // A negative height marks a top-down DIB, whose first row is the top one.
    h.height = -height;
    h.bitCount = 32;
    // For example, width 2 and height 1 give 2*4*1 = 8 bytes.
    h.sizeImage = static_cast<std::uint32_t>(width * 4 * height);
    return h;
}

// A top-down 32-bit DIB section holding `pixels` (0xAARRGGBB, top row first).
class Dib {
  public:
    Dib(int width, int height, std::initializer_list<std::uint32_t> pixels = {})
        : m_width(width), m_height(height) {
        gdi::BitmapInfoHeader h = topDownHeader(width, height);
        void* bits = nullptr;
        // CreateDIBSection stores the address of the new pixel memory in bits.
        m_bitmap = gdi::CreateDIBSection({}, &h, gdi::DIB_RGB_COLORS, &bits);
        m_pixels = static_cast<std::uint32_t*>(bits);
        std::size_t i = 0;
        // Values fill from index 0 in row-major order. The list may hold at most width*height
        // values; a shorter list leaves the rest as created.
        for (std::uint32_t p : pixels)
            m_pixels[i++] = p;
    }
    ~Dib() { gdi::DeleteObject(m_bitmap); }
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    gdi::HBITMAP handle() const { return m_bitmap; }
    std::uint32_t* pixels() const { return m_pixels; }
    // Row-major with the top row at y 0, so (1, 0) of a 2x1 Dib is index 1.
    std::uint32_t at(int x, int y) const { return m_pixels[y * m_width + x]; }
    std::vector<std::uint32_t> all() const { return {m_pixels, m_pixels + m_width * m_height}; }

  private:
    int m_width;
    int m_height;
    gdi::HBITMAP m_bitmap;
    std::uint32_t* m_pixels = nullptr;
};

// A memory context with a DIB selected into it.
class DibDc {
  public:
    DibDc(int width, int height, std::initializer_list<std::uint32_t> pixels = {})
        : m_dib(width, height, pixels), m_dc(gdi::CreateCompatibleDC({})) {
        // Keeps the context's stock object so the destructor can put it back before DeleteDC.
        m_previous = gdi::SelectObject(m_dc, m_dib.handle());
    }
    ~DibDc() {
        gdi::SelectObject(m_dc, m_previous);
        gdi::DeleteDC(m_dc);
    }
    DibDc(const DibDc&) = delete;
    DibDc& operator=(const DibDc&) = delete;

    gdi::HDC dc() const { return m_dc; }
    const Dib& dib() const { return m_dib; }

  private:
    // Declared before m_dc, so the Dib is built first and destroyed last, after the destructor
    // body has deselected it and deleted the context.
    Dib m_dib;
    gdi::HDC m_dc;
    gdi::HGDIOBJ m_previous;
};

} // namespace gditest
