/*
 * Chooses a rate's range by its block: "PrefSubpicture" rates get 0..3.36, all others 0..100.
 */
#include "engine/projectdefaults.h"

ValueRange formatRateRange(const FormatRateField& f) {
    return f.block == "PrefSubpicture" ? kSubpictureRateRange : kPictureSizeRange;
}
