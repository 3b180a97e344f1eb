#pragma once
// The endings of the media files an author brings to a disc, as the file dialogs filter them and
// as a folder of encoded files is read: the window and quorvex-report share them. Which readers
// take a file is decided by its content (media/readpolicy.h), never by its ending; the endings
// only choose what a dialog shows and which files of a folder are read at all.

#include <string>
#include <string_view>
#include <vector>

namespace media {

// Without their dot, lower case: "mpg", "m2ts", "ac3", ...
const std::vector<std::string_view>& mediaFileEndings();

// Whether the name ends in one of them, letter case ignored.
bool hasMediaEnding(std::string_view path);

// The files of `folder` (not of its subfolders) with a media ending, regular files only, hidden
// ones left out, in the order of their names; each as `folder` joined with its name.
std::vector<std::string> mediaFilesInFolder(const std::string& folder);

} // namespace media
