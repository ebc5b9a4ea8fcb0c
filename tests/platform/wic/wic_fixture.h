/*
 * Test fixture for the imaging component. SetUp makes a factory at WINCODEC_SDK_VERSION2 and
 * TearDown releases it, and every helper works through that factory. decode wraps bytes in a
 * memory stream and opens a decoder. premultipliedFrame chains decode, frame fetch and format
 * conversion, and hands the converter to the caller. pixels copies a whole source into 32-bit
 * words.
 */
#pragma once
// A factory for the tests of the imaging component, and decoding of test pictures.

#include "platform/ole/stream.h"
#include "platform/wic/wic.h"

#include <gtest/gtest.h>
#include <vector>

class WicTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(wic::WICCreateImagingFactory_Proxy(wic::WINCODEC_SDK_VERSION2, &factory), S_OK);
    }
    void TearDown() override { wic::Release(factory); }

    HRESULT decode(const std::vector<std::uint8_t>& bytes, wic::BitmapDecoder* decoder) {
        auto stream = ole::SHCreateMemStream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        return wic::IWICImagingFactory_CreateDecoderFromStream_Proxy(
            factory, stream.get(), nullptr, wic::DecodeOptions::MetadataCacheOnDemand, decoder);
    }

    // Frame `index` of the picture, converted to premultiplied BGRA.
    wic::BitmapSource premultipliedFrame(const std::vector<std::uint8_t>& bytes, std::uint32_t index = 0) {
        wic::BitmapDecoder decoder;
        wic::BitmapFrameDecode frame;
        wic::FormatConverter converter;
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT cannot be used in a function that
        // returns a value; a failed step is reported and the rest run on with empty handles.
        EXPECT_EQ(decode(bytes, &decoder), S_OK);
        EXPECT_EQ(wic::IWICBitmapDecoder_GetFrame_Proxy(decoder, index, &frame), S_OK);
        EXPECT_EQ(wic::IWICImagingFactory_CreateFormatConverter_Proxy(factory, &converter), S_OK);
        EXPECT_EQ(wic::IWICFormatConverter_Initialize_Proxy(
                      converter, frame, wic::GUID_WICPixelFormat32bppPBGRA, wic::BitmapDitherType::None,
                      wic::Palette{}, 0.0, wic::BitmapPaletteType::Custom),
                  S_OK);
        // Once the frame and decoder are released, the returned converter alone holds the picture,
        // and the caller must Release it.
        wic::Release(frame);
        wic::Release(decoder);
        return converter;
    }

    std::vector<std::uint32_t> pixels(wic::BitmapSource source) {
        std::uint32_t w = 0, h = 0;
        EXPECT_EQ(wic::IWICBitmapSource_GetSize_Proxy(source, &w, &h), S_OK);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
        // A null rectangle copies everything; stride w * 4 and size w * h * 4 fit the vector
        // exactly, which is 48 and 384 bytes for 12 by 8.
        EXPECT_EQ(wic::IWICBitmapSource_CopyPixels_Proxy(source, nullptr, w * 4, w * h * 4,
                                                         reinterpret_cast<std::uint8_t*>(out.data())),
                  S_OK);
        return out;
    }

    wic::ImagingFactory factory;
};
