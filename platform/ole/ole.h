#pragma once
// The whole ole layer.
//
// Operations that a test can make refuse through fault::arm, with the names:
//   ole.OleCreatePictureIndirect, ole.Picture.render, ole.OleTranslateColor,
//   ole.SHCreateMemStream, ole.Stream.read, ole.CreateRecording

#include "platform/ole/color.h"
#include "platform/ole/picture.h"
#include "platform/ole/recording.h"
#include "platform/ole/stream.h"
