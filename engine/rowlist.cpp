#include "engine/rowlist.h"
#include "engine/newproject.h"

#include "engine/calculation.h"
#include "engine/projectmodel.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace rowlist {

namespace {

bool validRow(const ProjectModel& m, int i) {
    return i >= 0 && i <= m.maxIndex;
}

// "Name 7" and the like: the names new calculations and inserted rows are given.
bool isGivenName(std::string_view name) {
    constexpr std::string_view prefix = "Name ";
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    name.remove_prefix(prefix.size());
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The name of a row inserted at `at`: the one a new calculation gives that place, or, when a row
// already has it, the first such name no row has.
std::string insertedRowName(const ProjectModel& m, int at) {
    const auto taken = [&m](const std::string& name) {
        for (int i = 0; i <= m.maxIndex; ++i)
            if (m.row(i).ContentName == name) return true;
        return false;
    };
    std::string name = newCalculationRow(m, at).ContentName;
    for (int n = 1; taken(name); ++n) name = "Name " + std::to_string(n);
    return name;
}

} // namespace

bool canInsert(const ProjectModel& m) {
    return m.maxIndex < ProjectModel::kMaxRowIndex;
}

bool canDelete(const ProjectModel& m) {
    return m.maxIndex > 0;
}

bool canMove(const ProjectModel& m, int from, int by) {
    return (by == -1 || by == 1) && validRow(m, from) && validRow(m, from + by);
}

std::optional<int> insert(ProjectModel& m, int at) {
    if (!canInsert(m) || at < 0 || at > m.maxIndex + 1) return std::nullopt;
    const std::string name = insertedRowName(m, at);
    ++m.maxIndex;
    // The rows from `at` on move down by one; the spare row past the end comes round to `at`.
    const auto first = m.rows.begin() + at;
    std::rotate(first, m.rows.begin() + m.maxIndex, m.rows.begin() + m.maxIndex + 1);
    Row& fresh = m.row(at) = newCalculationRow(m, at);
    fresh.ContentName = fresh.EditFieldName = name;
    calculateSettled(m);
    return at;
}

std::optional<int> remove(ProjectModel& m, int at) {
    if (!canDelete(m) || !validRow(m, at)) return std::nullopt;
    const auto first = m.rows.begin() + at;
    std::rotate(first, first + 1, m.rows.begin() + m.maxIndex + 1);
    // The row that went becomes the spare past the end, as fresh as a new calculation's.
    m.row(m.maxIndex) = newCalculationRow(m, m.maxIndex);
    --m.maxIndex;
    calculateSettled(m);
    return std::min(at, m.maxIndex);
}

std::optional<int> move(ProjectModel& m, int from, int by) {
    if (!canMove(m, from, by)) return std::nullopt;
    std::swap(m.row(from), m.row(from + by));
    calculateSettled(m);
    return from + by;
}

bool holdsData(const ProjectModel& m, int i) {
    if (!validRow(m, i)) return false;
    const Row& r = m.row(i);
    if (!isGivenName(r.ContentName) || !isGivenName(r.EditFieldName)) return true;
    // A fresh row at the same place, calculated with the same settings, shows what is the
    // program's and what the user's.
    ProjectModel probe = m;
    Row& fresh = probe.row(i);
    fresh = newCalculationRow(m, i);
    calculateSettled(probe);
    fresh.ContentName = r.ContentName;
    fresh.EditFieldName = r.EditFieldName;
    return !(fresh == r);
}

} // namespace rowlist
