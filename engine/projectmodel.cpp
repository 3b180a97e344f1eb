/*
 * Keeps an incoming last-row index within 0..99 and counts a row's set aspect flags, with menus
 * always getting at least one subpicture stream.
 */
#include "engine/projectmodel.h"

#include <algorithm>

int clampMaxIndex(int maxIndex) {
    return std::clamp(maxIndex, 0, ProjectModel::kMaxRowIndex);
}

int displayForms(const Row& r) {
    return static_cast<int>(r.SechzehnZuNeun) + static_cast<int>(r.SechzehnZuNeunLetterbox) +
           static_cast<int>(r.SechzehnZuNeunPanScan);
}

int menuSubpictureCount(const Row& r) {
    // A menu with no aspect flag set still counts 1 stream.
    return std::max(1, displayForms(r));
}
