// The toolkit's and the SDL backend's headers, as the window includes them:
// none of them may bring an SDL header along.

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/command_button.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/frame.h"
#include "platform/toolkit/hosted_control.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/line.h"
#include "platform/toolkit/load_picture.h"
#include "platform/toolkit/picture_clip.h"
#include "platform/toolkit/shape.h"
#include "platform/toolkit/text.h"
#include "platform/toolkit/timer.h"

#if defined(SDL_stdinc_h_) || defined(SDL_TTF_H_) || defined(SDL_IMAGE_H_)
#error "a toolkit or backend header includes SDL"
#endif
