#pragma once
// A picture strip: a picture cut into a grid of equal cells (six 40 x 40
// die faces in one row of 240 x 40), each handed out as a picture of its own.

#include "platform/toolkit/hosting.h"
#include "platform/toolkit/picture_surface.h"

#include <vector>

namespace toolkit {

class PictureClip {
  public:
    const PictureRef& Picture() const { return m_surface.picture(); }
    void Picture(const PictureRef& value);
    std::int16_t Rows() const { return m_rows; }
    void Rows(std::int16_t value);
    std::int16_t Cols() const { return m_cols; }
    void Cols(std::int16_t value);

    // The picture of cell `index`, counted along the rows from 0; the same
    // object each time. nullptr for an index outside the grid.
    PictureRef GraphicCell(std::int16_t index);

  private:
    PictureSurface m_surface;
    std::int16_t m_rows = 1;
    std::int16_t m_cols = 6;
    std::vector<PictureRef> m_cells;
};

} // namespace toolkit
