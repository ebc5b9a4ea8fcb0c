/*
 * Blends with pixman. It checks the blend fields and equal sizes, and turns both contexts into
 * their images and clips. The source rectangle must lie wholly inside the source clip, and only
 * the destination is clipped before the OVER composite. A source without per-pixel alpha is read
 * through a temporary x8r8g8b8 view of the same pixels. A constant alpha below 255 becomes a
 * solid-fill mask.
 */
#include "platform/gdi/alpha_blend.h"

#include "platform/common/fault.h"
#include "platform/gdi/dc_target.h"
#include "platform/gdi/objects_p.h"

namespace gdi {

using namespace detail;

bool AlphaBlend(HDC dst, int xDst, int yDst, int wDst, int hDst, HDC src, int xSrc, int ySrc, int wSrc,
                int hSrc, BlendFunction blend) {
    if (blend.blendOp != AC_SRC_OVER || blend.blendFlags != 0 || blend.alphaFormat > AC_SRC_ALPHA ||
        wDst != wSrc || hDst != hSrc || wDst <= 0 || hDst <= 0)
        return false;
    std::optional<internal::DcTarget> to = internal::dcTarget(dst);
    std::optional<internal::DcTarget> from = internal::dcTarget(src);
    if (!to || !from || fault::refuses("gdi.AlphaBlend")) return false;

    RECT source =
        internal::placedRect(*from, xSrc, ySrc, std::int64_t{xSrc} + wSrc, std::int64_t{ySrc} + hSrc);
    std::optional<RECT> inside = intersect(source, from->clip);
    if (!inside || *inside != source) return false;

    RECT destination =
        internal::placedRect(*to, xDst, yDst, std::int64_t{xDst} + wDst, std::int64_t{yDst} + hDst);
    std::optional<RECT> area = intersect(destination, to->clip);
    // A destination wholly outside the clip draws nothing but still succeeds.
    if (!area) return true;

    pixman_image_t* sourceImage = from->image;
    PixmanImagePtr opaqueView;
    if (blend.alphaFormat != AC_SRC_ALPHA) {
        // Without per-pixel alpha the source's alpha bytes are not looked at.
        opaqueView.reset(pixman_image_create_bits(
            PIXMAN_x8r8g8b8, pixman_image_get_width(sourceImage), pixman_image_get_height(sourceImage),
            pixman_image_get_data(sourceImage), pixman_image_get_stride(sourceImage)));
        if (!opaqueView) return false;
        sourceImage = opaqueView.get();
    }
    PixmanImagePtr constantAlpha;
    if (blend.sourceConstantAlpha != 255) {
        // pixman channels are 16 bits; times 257 maps 255 to 65535 and 128 to 32896.
        pixman_color_t alpha{0, 0, 0, static_cast<std::uint16_t>(blend.sourceConstantAlpha * 257)};
        constantAlpha.reset(pixman_image_create_solid_fill(&alpha));
        if (!constantAlpha) return false;
    }
    // The source start moves as far as clipping moved the destination's corner: destination left
    // 10 clipped to 15 over source left 0 reads from source x 5.
    pixman_image_composite32(PIXMAN_OP_OVER, sourceImage, constantAlpha.get(), to->image,
                             source.left + (area->left - destination.left),
                             source.top + (area->top - destination.top), 0, 0, area->left, area->top,
                             area->right - area->left, area->bottom - area->top);
    return true;
}

} // namespace gdi
