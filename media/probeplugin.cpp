#include "media/probeplugin.h"

#include "media/mediaprobe.h"

extern "C" __attribute__((visibility("default"))) void
quorvex_probe_file(const char* path, media::ProbeResult* result) {
    *result = media::probeFile(path);
}

// The exported name and type are the ones the window looks up.
[[maybe_unused]] static constexpr media::ProbePluginFunction kExported = &quorvex_probe_file;
