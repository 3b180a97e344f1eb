#pragma once
// Who makes Quorvex, as the splash and About windows name it.

#include <QString>

namespace MakerInfo {

// The maker line of the splash and About windows.
QString makerLine();
// The maker's web page. A setting ("maker/webAddress" in the application's settings) so that a
// distribution can point it elsewhere; the built-in address otherwise.
QString webAddress();
// The built-in address.
QString defaultWebAddress();

} // namespace MakerInfo
