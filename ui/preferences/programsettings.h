#pragma once
// The program's own settings (recent files, the maker's web address) live in the one
// configuration folder of the program, beside the preferences file: quorvex/quorvex.conf.
// Earlier versions kept them in a second folder, Quorvex/Quorvex.conf; while only that file
// exists it is moved over, so no setting is lost and one folder remains.

#include <QString>

// The settings file, moved over from the old folder first where only that one exists.
QString programSettingsPath();
// The old file, for the move.
QString oldProgramSettingsPath();
