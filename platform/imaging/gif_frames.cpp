/*
 * parse feeds the bytes to giflib through an in-memory reader and walks the records. For each
 * image descriptor it keeps a Frame of raw palette indices with its position, palette, and the
 * disposal and transparent index of the graphics control block before it. compose replays frames 0
 * to index onto a transparent canvas, applying each earlier frame's disposal: background clears
 * its area, previous restores the pixels saved before it was drawn, and any other mode leaves it.
 * Frames without their own colour table share one copy of the global palette. Damage in the stream
 * stops parsing but keeps the frames already read, and only a stream with no frame at all is
 * Corrupt.
 */
#include "platform/imaging/gif_frames.h"

#include "platform/imaging/limits.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <new>

namespace imaging {
namespace {

struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

// Hands out fewer bytes than wanted at the end of the data; a negative request reads nothing.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    std::size_t left = reader->bytes.size() - reader->position;
    std::size_t n = std::min(left, static_cast<std::size_t>(std::max(wanted, 0)));
    std::memcpy(buffer, reader->bytes.data() + reader->position, n);
    reader->position += n;
    return static_cast<int>(n);
}

struct GifCloser {
    // The close status is discarded.
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

// Every entry is made opaque; transparency is applied later by index, not through the palette.
std::shared_ptr<const std::vector<std::uint32_t>> paletteOf(const ColorMapObject* map) {
    auto out = std::make_shared<std::vector<std::uint32_t>>();
    out->reserve(static_cast<std::size_t>(map->ColorCount));
    for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        out->push_back(0xFF000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue);
    }
    return out;
}

// Skips the sub-blocks of an extension; fills `control` from a graphics control block.
bool readExtension(GifFileType* gif, GraphicsControlBlock& control, bool& haveControl) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    // block[0] is the sub-block's length, and a graphics control block needs 4 bytes.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        DGifExtensionToGCB(block[0], block + 1, &control);
        haveControl = true;
    }
    // giflib sets block to null after the last sub-block, which ends the loop.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

} // namespace

Error GifFrames::parse(std::span<const std::uint8_t> bytes, std::unique_ptr<GifFrames>& out) {
    MemoryReader reader{bytes};
    int openError = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readFromMemory, &openError));
    if (!gif) return Error::Corrupt;
    // The screen size is checked before any frame is read: a non-positive side is BadHeader,
    // anything else refused is TooLarge.
    if (!sizeAllowed(static_cast<std::uint32_t>(gif->SWidth), static_cast<std::uint32_t>(gif->SHeight)))
        return gif->SWidth <= 0 || gif->SHeight <= 0 ? Error::BadHeader : Error::TooLarge;

    auto frames = std::make_unique<GifFrames>();
    frames->m_width = static_cast<std::uint32_t>(gif->SWidth);
    frames->m_height = static_cast<std::uint32_t>(gif->SHeight);
    // What the frames keep in memory, here and in giflib's record of each
    // frame, counted against the limit as they are read: a frame costs far
    // more memory than the few bytes that encode it.
    std::uint64_t storedBytes = 0;
    std::shared_ptr<const std::vector<std::uint32_t>> globalPalette;
    GraphicsControlBlock control{};
    bool haveControl = false;
    bool damaged = false;

    try {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        // Stops at the trailer or at the first damaged record.
        while (!damaged && type != TERMINATE_RECORD_TYPE) {
            if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
                damaged = true;
                break;
            }
            if (type == EXTENSION_RECORD_TYPE) {
                damaged = !readExtension(gif.get(), control, haveControl);
            } else if (type == IMAGE_DESC_RECORD_TYPE) {
                if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
                    damaged = true;
                    break;
                }
                const GifImageDesc& desc = gif->Image;
                // Negative descriptor sizes are clamped to 0 before the check.
                if (!sizeAllowed(static_cast<std::uint32_t>(std::max(desc.Width, 0)),
                                 static_cast<std::uint32_t>(std::max(desc.Height, 0)))) {
                    damaged = true;
                    break;
                }
                // A frame's own colour table wins over the global one; having neither is damage.
                const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
                if (!map) {
                    damaged = true;
                    break;
                }
                // One index byte a pixel plus bookkeeping, and for a local table 4 bytes an ARGB
                // entry here plus giflib's own copy: a 100 x 50 frame with 256 local colours adds
                // 5000 + 256 * (4 + sizeof(GifColorType)) plus the two structure sizes.
                storedBytes +=
                    static_cast<std::uint64_t>(desc.Width) * static_cast<std::uint64_t>(desc.Height) +
                    sizeof(Frame) + sizeof(SavedImage) +
                    (desc.ColorMap ? (4u + sizeof(GifColorType)) * static_cast<unsigned>(map->ColorCount)
                                   : 0u);
                // Unlike damage, exceeding the budget discards every frame read so far.
                if (storedBytes > 4 * kMaxPixels) return Error::TooLarge;

                Frame f;
                f.left = desc.Left;
                f.top = desc.Top;
                f.width = desc.Width;
                f.height = desc.Height;
                if (desc.ColorMap) {
                    f.palette = paletteOf(map);
                } else {
                    if (!globalPalette) globalPalette = paletteOf(map);
                    f.palette = globalPalette;
                }
                // A control block applies only to the next image, so it is forgotten once used.
                if (haveControl) {
                    f.disposal = control.DisposalMode;
                    f.transparentIndex = control.TransparentColor;
                }
                haveControl = false;
                f.indices.resize(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height));

                // Interlaced frames store every 8th row first, then the rows between.
                static constexpr int kPassStart[] = {0, 4, 2, 1};
                static constexpr int kPassStep[] = {8, 8, 4, 2};
                // Interlaced rows arrive as 0, 8, 16, then 4, 12, then 2, 6, 10, then every odd
                // row.
                int passes = desc.Interlace ? 4 : 1;
                for (int pass = 0; pass < passes && !damaged; ++pass) {
                    int start = desc.Interlace ? kPassStart[pass] : 0;
                    int step = desc.Interlace ? kPassStep[pass] : 1;
                    for (int row = start; row < f.height; row += step) {
                        GifPixelType* line = f.indices.data() + static_cast<std::size_t>(row) * f.width;
                        if (DGifGetLine(gif.get(), line, f.width) == GIF_ERROR) {
                            damaged = true;
                            break;
                        }
                    }
                }
                // A frame cut short is dropped, while the frames before it stay.
                if (!damaged) frames->m_frames.push_back(std::move(f));
            }
        }
    } catch (const std::bad_alloc&) {
        return Error::OutOfMemory;
    }

    // A stream that yields no complete frame is Corrupt.
    if (frames->m_frames.empty()) return Error::Corrupt;
    out = std::move(frames);
    return Error::None;
}

// Clips the frame to the canvas; the returned right and bottom edges are exclusive.
GifFrames::Area GifFrames::areaOf(const Frame& f, const Image& canvas) {
    return Area{std::max(f.left, 0), std::max(f.top, 0),
                std::min(f.left + f.width, static_cast<int>(canvas.width)),
                std::min(f.top + f.height, static_cast<int>(canvas.height))};
}

// Pixels with the transparent index, or an index past the palette's end, leave the canvas
// unchanged.
void GifFrames::draw(const Frame& f, Image& canvas) {
    Area a = areaOf(f, canvas);
    if (a.empty()) return;
    const std::vector<std::uint32_t>& palette = *f.palette;
    auto colours = static_cast<int>(palette.size());
    for (int y = a.y0; y < a.y1; ++y) {
        const std::uint8_t* in = f.indices.data() + static_cast<std::size_t>(y - f.top) * f.width;
        std::uint32_t* row = canvas.pixels.data() + static_cast<std::size_t>(y) * canvas.width;
        for (int x = a.x0; x < a.x1; ++x) {
            // x is at least f.left, so the offset into the frame's row is never negative.
            int index = in[x - f.left];
            if (index != f.transparentIndex && index < colours)
                row[x] = palette[static_cast<std::size_t>(index)];
        }
    }
}

// Background disposal clears the area to transparent zero, not to a background colour.
void GifFrames::clear(const Frame& f, Image& canvas) {
    Area a = areaOf(f, canvas);
    if (a.empty()) return; // a frame that lies wholly beside the canvas
    for (int y = a.y0; y < a.y1; ++y) {
        std::uint32_t* row = canvas.pixels.data() + static_cast<std::size_t>(y) * canvas.width;
        std::fill(row + a.x0, row + a.x1, 0u);
    }
}

// Rebuilds from frame 0 on every call, so reaching frame n costs drawing n + 1 frames.
Error GifFrames::compose(std::uint32_t index, Image& out) const {
    if (index >= m_frames.size()) return Error::Corrupt;
    try {
        Image canvas;
        canvas.width = m_width;
        canvas.height = m_height;
        canvas.pixels.assign(static_cast<std::size_t>(m_width) * m_height, 0u);
        // A frame restored afterwards only changes its own area: that is all
        // that is kept, so that many small frames on a big canvas stay cheap.
        std::vector<std::uint32_t> saved;
        for (std::uint32_t i = 0; i <= index; ++i) {
            const Frame& f = m_frames[i];
            if (i == index) {
                draw(f, canvas);
                break;
            }
            Area a = areaOf(f, canvas);
            // Only DISPOSE_PREVIOUS needs the pixels under the frame, and only when its area is
            // not empty.
            bool restore = f.disposal == DISPOSE_PREVIOUS && !a.empty();
            auto rowOf = [&](int y) {
                return canvas.pixels.begin() +
                       static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * canvas.width);
            };
            if (restore) {
                saved.clear();
                for (int y = a.y0; y < a.y1; ++y)
                    saved.insert(saved.end(), rowOf(y) + a.x0, rowOf(y) + a.x1);
            }
            draw(f, canvas);
            // Background disposal is checked first, so a frame is either cleared or restored,
            // never both.
            if (f.disposal == DISPOSE_BACKGROUND) {
                clear(f, canvas);
            } else if (restore) {
                auto from = saved.begin();
                for (int y = a.y0; y < a.y1; ++y, from += a.x1 - a.x0)
                    std::copy(from, from + (a.x1 - a.x0), rowOf(y) + a.x0);
            }
        }
        // The canvas is handed over only when composing finished, so out is untouched on failure.
        out = std::move(canvas);
    } catch (const std::bad_alloc&) {
        return Error::OutOfMemory;
    }
    return Error::None;
}

} // namespace imaging
