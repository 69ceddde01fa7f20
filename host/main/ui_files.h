// The user interface's files as the host serves them, from inside the
// executable: to the window on its internal origin, and to a browser on
// loopback when there is no display. Every file carries the page's content
// security policy.
#pragma once

#include <string_view>

#include "host/embed/embedded.h"

namespace qv::host {

// The window's origin; its scheme is registered as secure.
inline constexpr std::string_view kScheme = "qorvana";
inline constexpr std::string_view kInternalOrigin = "qorvana://app";

// The maker's site (relay, update manifest); the font travels with the page.
// The core's wasm is embedded in app.js as a data: address that its loader
// fetches first.
inline constexpr std::string_view kContentPolicy =
    "default-src 'self'; "
    "script-src 'self' 'wasm-unsafe-eval'; "
    "worker-src 'self' blob:; "
    "style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; "
    "media-src 'self' blob: mediastream:; "
    "connect-src 'self' data: ws://127.0.0.1:4790 ws://*:4790 http://127.0.0.1:1984 https://qorvana.app; "
    "font-src 'self' data:";

// The file for a request path ("/" is index.html; a query is ignored), or
// nullptr.
const embed::File* ui_file(embed::FileSet files, std::string_view path);

// True for an address on the internal origin.
bool on_internal_origin(std::string_view uri);

}  // namespace qv::host
