#pragma once
// Why a picture could not be read or decoded. The graphics library and the
// imaging component each turn these into their own status and result codes.

namespace imaging {

enum class Error {
    None,
    Empty,         // no bytes at all
    UnknownFormat, // the first bytes match no supported format
    BadHeader,     // the header is cut short or names an impossible size
    TooLarge,      // the header's size exceeds what this layer allocates
    Corrupt,       // the data after the header is damaged or cut short
    OutOfMemory,
    NotFound,
    AccessDenied,
    IsDirectory,
    ReadFailed,
};

} // namespace imaging
