/*
 * Builds a benchmark project of the given row count on disc type 10. Each row comes from a recipe
 * whose fields cycle with the row index through different moduli, so neighbouring rows differ.
 * berechneContent runs once, after every row is built.
 */
#pragma once
// A project of every kind of row (100 rows unless asked otherwise), for the benchmarks.

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/newproject.h"
#include "engine/projectmodel.h"
#include "engine/rowrecipe.h"
#include "engine/timecode.h"

inline ProjectModel sampleProject(int rows) {
    ProjectModel m = makeNewProject(rows - 1);
    DiscTypePopUpChanged(m, 10); // HD-30
    for (int i = 0; i <= m.maxIndex; ++i) {
        RowRecipe r;
        r.contentType = i % 5;
        r.wide = i % 2 == 0;
        r.letterbox = i % 3 == 0;
        r.videoType = (i % 4 == 0) ? 8 : 1;
        r.seconds = timecode::toSeconds(std::to_string(100 + i * 37));
        r.count = 1 + i % 3;
        // Content types 0 and 4 get 1 to 9 angles, 0 to 5 subpictures and eight audio values from
        // 0 to 28; the others get one audio value from 1 to 28.
        if (r.contentType == 0 || r.contentType == 4) {
            r.angles = 1 + i % 9;
            r.subpictures = i % 6;
            for (int k = 1; k <= 8; ++k) r.audio[static_cast<std::size_t>(k - 1)] = (i + k) % 29;
        } else {
            r.audio[0] = 1 + i % 28;
        }
        buildRow(m, i, r);
    }
    berechneContent(m);
    return m;
}

inline ProjectModel sampleProject100() {
    return sampleProject(100);
}
