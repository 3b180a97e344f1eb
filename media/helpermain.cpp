// quorvex-media-helper: reads media files for the window and for quorvex-report, which start it
// with a memory limit and end it when a file takes longer than its deadline (media/readpolicy.h).
// It reads one request line at a time from standard input and writes one reply line for it
// (media/helperprotocol.h), until its input ends. This is the only program that loads FFmpeg.

#include "media/helperprotocol.h"
#include "media/mediaprobe.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

std::string reply(const media::Request& request) {
    switch (request.operation) {
    case media::Operation::Probe:
        return media::probeReplyLine(media::probeFile(request.path));
    }
    return media::refusalLine("unknown request");
}

} // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::cerr << "usage: " << media::kHelperProgramName
                  << " < REQUESTS\n"
                     "Reads media files for quorvex and quorvex-report, which start it.\n";
        return 64;
    }
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto request = media::parseRequest(line);
        std::cout << (request ? reply(*request) : media::refusalLine("not a request")) << '\n'
                  << std::flush;
        if (!std::cout) return 74;
    }
    return 0;
}
