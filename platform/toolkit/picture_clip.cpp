/*
 * Cuts a picture into a Rows by Cols grid whose cells GraphicCell returns as pictures of their
 * own, made on first request and cached until the picture, Rows or Cols changes.
 */
#include "platform/toolkit/picture_clip.h"

#include "platform/toolkit/load_picture.h"

namespace toolkit {

void PictureClip::Picture(const PictureRef& value) {
    if (value == m_surface.picture()) return;
    m_surface.set(value);
    m_cells.clear();
}

void PictureClip::Rows(std::int16_t value) {
    m_rows = value;
    m_cells.clear();
}

void PictureClip::Cols(std::int16_t value) {
    m_cols = value;
    m_cells.clear();
}

PictureRef PictureClip::GraphicCell(std::int16_t index) {
    pixman_image_t* source = m_surface.image();
    if (!source || m_rows <= 0 || m_cols <= 0 || index < 0 || index >= m_rows * m_cols) return nullptr;
    if (m_cells.empty()) m_cells.resize(static_cast<std::size_t>(m_rows) * m_cols);
    PictureRef& cell = m_cells[static_cast<std::size_t>(index)];
    if (cell) return cell;
    // Integer division drops the remainder: a 100-pixel strip in 3 columns gives cells 33 wide,
    // leaving the last pixel column unused.
    int w = m_surface.width() / m_cols;
    int h = m_surface.height() / m_rows;
    int x0 = (index % m_cols) * w;
    // Cells run row by row: index 5 with 3 columns is row 1, column 2, counting from 0.
    int y0 = (index / m_cols) * h;
    // Cells take the strip's alpha, or are opaque when the strip has none.
    bool opaque = pixman_image_get_format(source) == PIXMAN_x8r8g8b8;
    const auto* data = pixman_image_get_data(source);
    int stride = pixman_image_get_stride(source) / 4;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = data[(y0 + y) * stride + x0 + x];
            // A format without alpha gets its unused top byte set to 0xFF.
            pixels[static_cast<std::size_t>(y) * w + x] = opaque ? (p | 0xFF000000u) : p;
        }
    cell = createPicture(w, h, pixels.data(), w * 4);
    return cell;
}

} // namespace toolkit
