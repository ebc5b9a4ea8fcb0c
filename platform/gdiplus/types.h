#pragma once
// Values and handles of the flat graphics library.
//
// Every operation returns a Status; 0 (Ok) is success. Images, graphics
// contexts and image attributes are small typed handles checked against their
// tables: a handle used after it was disposed fails with InvalidParameter.

#include "platform/common/handle_table.h"

#include <cstdint>

namespace gdip {

enum Status : std::int32_t {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    UnsupportedGdiplusVersion = 17,
};

// A colour 0xAARRGGBB.
using ARGB = std::uint32_t;

using PixelFormat = std::int32_t;
// 32 bits a pixel, bytes blue, green, red, alpha in memory:
constexpr PixelFormat PixelFormat32bppRGB = 0x22009;   // alpha byte ignored, opaque
constexpr PixelFormat PixelFormat32bppARGB = 0x26200A; // straight alpha
constexpr PixelFormat PixelFormat32bppPARGB = 0xE200B; // colours premultiplied by alpha

// An image is a bitmap here: every decoded picture is a raster, so the two
// names are one handle type.
using GpImage = platform::Handle<struct ImageTag>;
using GpBitmap = GpImage;
using GpGraphics = platform::Handle<struct GraphicsTag>;
using GpImageAttributes = platform::Handle<struct ImageAttributesTag>;

enum class InterpolationMode : std::int32_t {
    Default = 0,
    LowQuality = 1,
    HighQuality = 2,
    Bilinear = 3,
    Bicubic = 4,
    NearestNeighbor = 5,
    HighQualityBilinear = 6,
    HighQualityBicubic = 7,
};

// Where a new transform goes relative to the one so far.
enum class MatrixOrder : std::int32_t {
    Prepend = 0, // applied before the existing transform
    Append = 1,  // applied after it
};

enum class Unit : std::int32_t { World = 0, Display = 1, Pixel = 2 };

// Which drawings an image-attributes setting applies to. Default settings
// apply to bitmaps unless Bitmap settings are made.
enum class ColorAdjustType : std::int32_t { Default = 0, Bitmap = 1, Brush = 2, Pen = 3, Text = 4 };

enum class ColorMatrixFlags : std::int32_t {
    Default = 0,   // the colour matrix for every pixel
    SkipGrays = 1, // grey pixels (red = green = blue) unchanged
    AltGray = 2,   // the grey matrix for grey pixels
};

// Applied to the row vector (red, green, blue, alpha, 1), each in 0..1:
// out[j] = sum over i of in[i] * m[i][j]. Row 4 is a translation.
struct ColorMatrix {
    float m[5][5] = {};
};

enum ImageLockMode : std::uint32_t {
    ImageLockModeRead = 1,
    ImageLockModeWrite = 2,
    ImageLockModeUserInputBuf = 4,
};

struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What a lock hands out: `height` rows of `width` pixels, `stride` bytes apart,
// the top row at `scan0`, valid until the unlock.
struct BitmapData {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t stride = 0;
    PixelFormat pixelFormat = 0;
    void* scan0 = nullptr;
    std::uintptr_t reserved = 0;
};

// Asked before drawing; returning true cancels the drawing (Aborted).
using DrawImageAbort = bool (*)(void* data);

struct GdiplusStartupInput {
    std::uint32_t gdiplusVersion = 1;
    void* debugEventCallback = nullptr; // not supported: must be null
    bool suppressBackgroundThread = false;
    bool suppressExternalCodecs = false;
};

} // namespace gdip
