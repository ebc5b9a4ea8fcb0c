/*
 * Turns a result code of this imaging component into a sentence for the user. Known codes are
 * looked up in a fixed table by linear search; any other code is shown as eight hexadecimal
 * digits.
 */
#include "platform/wic/wic.h"

#include <cstdio>

namespace wic {

std::string describe(HRESULT result) {
    struct Entry {
        HRESULT code;
        const char* text;
    };
    static constexpr Entry kTexts[] = {
        {S_OK, "The operation succeeded."},
        {E_OUTOFMEMORY, "There is not enough memory for the image."},
        {E_INVALIDARG, "An argument is not valid."},
        {E_POINTER, "A required pointer is missing."},
        {E_FAIL, "The operation failed."},
        {E_NOTIMPL, "The operation is not implemented."},
        {WINCODEC_ERR_WRONGSTATE, "The object does not allow this operation in its current state."},
        {WINCODEC_ERR_VALUEOUTOFRANGE, "A value is out of range."},
        {WINCODEC_ERR_UNSUPPORTEDVERSION, "This version of the imaging component is not supported."},
        {WINCODEC_ERR_NOTINITIALIZED, "The object has not been initialised."},
        {WINCODEC_ERR_COMPONENTNOTFOUND, "No decoder recognises the image format."},
        {WINCODEC_ERR_BADIMAGE, "The image data is damaged."},
        {WINCODEC_ERR_BADHEADER, "The image header is damaged or incomplete."},
        {WINCODEC_ERR_FRAMEMISSING, "The requested frame does not exist."},
        {WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT, "The pixel format is not supported."},
        {WINCODEC_ERR_INSUFFICIENTBUFFER, "The buffer is too small for the pixels."},
        {WINCODEC_ERR_IMAGETOOLARGE, "The image is too large."},
        {WIC_E_FILE_NOT_FOUND, "The file was not found."},
        {WIC_E_ACCESS_DENIED, "Access to the file was denied."},
        {WIC_E_READ_FAULT, "The image could not be read."},
    };
    // The first entry with an equal code wins.
    for (const Entry& e : kTexts)
        if (e.code == result) return e.text;
    // "Error 0x" plus eight digits and a period fits well within 40 characters; the buffer is
    // copied into the returned string before it goes out of scope.
    char text[40];
    std::snprintf(text, sizeof text, "Error 0x%08X.", static_cast<unsigned>(result));
    return text;
}

} // namespace wic
