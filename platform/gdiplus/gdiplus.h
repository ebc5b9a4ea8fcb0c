#pragma once
// The flat graphics library over pixman.
//
// Every operation but those that free (GdipDisposeImage, GdipDeleteGraphics,
// GdipDisposeImageAttributes) can be made to refuse in tests with fault::arm
// under the name "gdip.<operation>", e.g. "gdip.GdipCreateBitmapFromScan0". A refused
// creation returns OutOfMemory and no handle; any other refused operation
// returns GenericError and changes nothing.

#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/startup.h"
#include "platform/gdiplus/types.h"
