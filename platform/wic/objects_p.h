#pragma once
// The objects behind the imaging component's handles. Private to the wic
// library.

#include "platform/imaging/decoder.h"
#include "platform/imaging/image.h"
#include "platform/wic/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace wic::detail {

struct Factory {};

struct Decoder {
    std::shared_ptr<const imaging::Decoder> decoder;
};

// A source of 32-bit BGRA pixels, straight or premultiplied. A converter or
// scaler holds the source it reads from.
class SourceNode {
  public:
    virtual ~SourceNode() = default;
    virtual bool ready() const = 0;
    virtual std::uint32_t width() const = 0;
    virtual std::uint32_t height() const = 0;
    virtual bool premultiplied() const = 0;
    // Writes the rows of `r` (inside the source) to `out`, `stride` bytes apart.
    virtual HRESULT copy(const WicRect& r, std::uint8_t* out, std::size_t stride) const = 0;
};

class FrameNode final : public SourceNode {
  public:
    explicit FrameNode(imaging::Image image) : m_image(std::move(image)) {}
    bool ready() const override { return true; }
    std::uint32_t width() const override { return m_image.width; }
    std::uint32_t height() const override { return m_image.height; }
    bool premultiplied() const override { return false; }
    HRESULT copy(const WicRect& r, std::uint8_t* out, std::size_t stride) const override;

  private:
    imaging::Image m_image;
};

class ConverterNode final : public SourceNode {
  public:
    HRESULT initialize(std::shared_ptr<const SourceNode> input, bool premultiply);
    bool ready() const override { return m_input != nullptr; }
    std::uint32_t width() const override { return m_input->width(); }
    std::uint32_t height() const override { return m_input->height(); }
    bool premultiplied() const override { return m_premultiply; }
    HRESULT copy(const WicRect& r, std::uint8_t* out, std::size_t stride) const override;

  private:
    std::shared_ptr<const SourceNode> m_input;
    bool m_premultiply = true;
};

class ScalerNode final : public SourceNode {
  public:
    HRESULT initialize(std::shared_ptr<const SourceNode> input, std::uint32_t width, std::uint32_t height,
                       BitmapInterpolationMode mode);
    bool ready() const override { return m_input != nullptr; }
    std::uint32_t width() const override { return m_width; }
    std::uint32_t height() const override { return m_height; }
    bool premultiplied() const override { return m_input->premultiplied(); }
    HRESULT copy(const WicRect& r, std::uint8_t* out, std::size_t stride) const override;

  private:
    std::shared_ptr<const SourceNode> m_input;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    BitmapInterpolationMode m_mode = BitmapInterpolationMode::HighQualityCubic;
};

struct Source {
    std::shared_ptr<SourceNode> node;
};

// Hands the object to its table and its handle to the caller: E_OUTOFMEMORY,
// and no handle, when the object could not be made or the table cannot grow.
template <typename T, typename Tag>
HRESULT addObject(platform::HandleTable<T, Tag>& table, std::unique_ptr<T> object,
                  platform::Handle<Tag>* out) {
    return platform::addObject(table, std::move(object), out, S_OK, E_OUTOFMEMORY);
}

platform::HandleTable<Factory, ImagingFactoryTag>& factories();
platform::HandleTable<Decoder, BitmapDecoderTag>& decoders();
platform::HandleTable<Source, BitmapSourceTag>& sources();

} // namespace wic::detail
