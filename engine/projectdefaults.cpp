#include "engine/projectdefaults.h"

#include "engine/discsettings.h"
#include "engine/projectmodel.h"

static_assert(kDiscHeadroomPercentRange.hi == kMaxHeadroomPercent);

ProjectDefaults projectDefaultsOf(const ProjectModel& m) {
    return {m.maxIndex, m.prf, m.myGBLDiscHeadroomProzent, m.prfDVDplusRProzent,
            m.decimalSeparator};
}

void applyProjectDefaults(ProjectModel& m, const ProjectDefaults& d) {
    m.maxIndex = clampMaxIndex(d.maxIndex);
    m.prf = d.prf;
    m.RawPrf = d.prf;
    m.myGBLDiscHeadroomProzent = d.myGBLDiscHeadroomProzent;
    m.prfDVDplusRProzent = d.prfDVDplusRProzent;
    m.decimalSeparator = d.decimalSeparator;
}

ValueRange formatRateRange(const FormatRateField& f) {
    return f.block == "PrefSubpicture" ? kSubpictureRateRange : kPictureSizeRange;
}
