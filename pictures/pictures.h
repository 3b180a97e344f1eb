#pragma once
// The window's named pictures. Every picture is painted by code the first time it is asked for
// and kept for the program's lifetime, so a name costs one paint however often it is shown.
// Needs a QGuiApplication (fonts for the captions of the row panels).

#include <QImage>
#include <QPixmap>

#include <string>
#include <vector>

namespace Pictures {

// The picture of that name; an empty pixmap for a name that does not exist.
const QPixmap& get(const std::string& name);
// The same picture as an image (ARGB32 premultiplied; transparent pictures carry alpha).
QImage image(const std::string& name);
// Whether a picture of that name exists.
bool exists(const std::string& name);
// Every name the library can paint.
std::vector<std::string> names();

} // namespace Pictures
