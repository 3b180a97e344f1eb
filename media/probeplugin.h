#pragma once
// The media probe as a plugin: a shared library that the window loads only when the user adds
// rows from media files, so that FFmpeg costs its start-up nothing. The library exports one C
// function, kProbePluginSymbol, of type ProbePluginFunction; it is built by the same compiler
// from the same sources as the window, so the plain values of engine/mediainfo.h cross it as
// they are.

#include "engine/mediainfo.h"

namespace media {

// The library's base name: "lib" + this + ".so", beside the program or in its library folder.
inline constexpr const char* kProbePluginName = "quorvex_mediaprobe";
inline constexpr const char* kProbePluginSymbol = "quorvex_probe_file";

// Probes the file at `path` (as the system names it) into `*result`.
using ProbePluginFunction = void (*)(const char* path, ProbeResult* result);

} // namespace media
