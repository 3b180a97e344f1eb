#pragma once
// The measurement of an encoded file: every packet of every stream read without decoding, and
// the payload summed per stream (engine/measuredfile.h), for the check of the encodes against
// the plan. The file is opened as the probe opens it (media/mediafile.h: the same readers, the
// one protocol, no other file) and its streams found as the probe finds them; then the packets
// are read to the end, as ffprobe would list them. Transport streams are counted from their
// packets by media/transportscan.h, at the speed of reading the file. It runs in the media
// helper, whose parent bounds its time by the file's size and its memory.

#include "engine/measuredfile.h"

#include <string>

namespace media {

MeasureResult measureFile(const std::string& path);

} // namespace media
