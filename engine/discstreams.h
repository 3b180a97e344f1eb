#pragma once
// What a disc takes as the streams of a row: the frame size, frame rate, scan, group of pictures,
// display aspect and buffer its format allows for a video type and TV standard, and the sample
// layout each PCM rate of the catalogue stands for. The encoder scripts encode to these, so
// that their outputs go onto the disc as they come out.

#include <optional>

// The family of video codec a video type is encoded with, read from the catalogue's name of the
// type, so that every video type the catalogue holds has one.
enum class CodecFamily { Mpeg1, Mpeg2, H264, Vc1, Unknown };
CodecFamily codecFamily(int videoTypeIndex);

// The frame size a video type names ("720 x 576"); 0 x 0 when its name gives none.
struct FrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize&) const = default;
};
FrameSize frameSize(int videoTypeIndex, bool pal);

// Frames per second as a fraction: 25/1, 30000/1001 (29.97), 24000/1001 (23.976).
struct FrameRate {
    int num = 25;
    int den = 1;
    bool operator==(const FrameRate&) const = default;
    // The whole frames of one second, rounded down: at most a second between keyframes.
    int framesPerSecond() const { return num / den; }
};

struct VideoStreamRules {
    CodecFamily codec = CodecFamily::Unknown;
    FrameSize frame; // as the disc takes it, whatever the type's name says
    FrameRate rate;
    bool interlaced = false;   // top field first
    int keyframeDistance = 15; // the most frames from one keyframe to the next
    bool closedGops = false;
    bool wide = false; // a display aspect of 16:9, else 4:3
    long long bufferBits = 0;
    int peakLimitKbps = 0; // 0: the row's maximum is the only limit of the peak
    int slices = 0;        // 0: the encoder's choice
    bool bluRay = false;   // H.264 at High Profile level 4.1 under x264's Blu-ray rules
    bool operator==(const VideoStreamRules&) const = default;
};

// The rules of a row's video on the disc: DVD for SD MPEG-2 and MPEG-1, HD DVD and Blu-ray for
// the others. `wide` is the row's 16:9 box; `film` asks for 23.976 progressive frames on HD
// and Blu-ray rows (DVD rows keep their standard's rate). Nothing for a video type no tool here
// encodes (VC-1) or an index that names no type.
std::optional<VideoStreamRules> videoStreamRules(int videoTypeIndex, bool pal, bool wide,
                                                 bool film);

// How a PCM rate of the catalogue is sampled.
struct PcmLayout {
    int sampleRate = 48000;
    int bits = 16;
    int channels = 2;
};
// The layout of a PCM rate in kbit/s; nothing for a rate the catalogue does not hold.
std::optional<PcmLayout> pcmLayout(int kbps);
