#pragma once
// The flat graphics library over pixman.
//
// The operations that a test can make refuse through fault::arm, by name:
//   gdip.GdiplusStartup, gdip.GdipCreateBitmapFromScan0,
//   gdip.GdipCreateBitmapFromHBITMAP, gdip.GdipCreateBitmapFromHICON,
//   gdip.GdipCloneBitmapAreaI, gdip.GdipCreateHBITMAPFromBitmap,
//   gdip.GdipLoadImageFromFile, gdip.GdipLoadImageFromStream,
//   gdip.GdipGetImageDimension, gdip.GdipBitmapLockBits, gdip.GdipBitmapGetPixel,
//   gdip.GdipBitmapSetPixel, gdip.GdipGetImageGraphicsContext,
//   gdip.GdipCreateFromHDC, gdip.GdipSetInterpolationMode,
//   gdip.GdipRotateWorldTransform, gdip.GdipTranslateWorldTransform,
//   gdip.GdipScaleWorldTransform, gdip.GdipDrawImageRectRect,
//   gdip.GdipCreateImageAttributes, gdip.GdipSetImageAttributesColorMatrix,
//   gdip.GdipSetImageAttributesColorKeys.
// A refused creation (a bitmap, an image, a context, attributes) returns
// OutOfMemory and no handle; any other refused operation returns GenericError
// and changes nothing. The operations that free never refuse.

#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/live_objects.h"
#include "platform/gdiplus/startup.h"
#include "platform/gdiplus/types.h"
