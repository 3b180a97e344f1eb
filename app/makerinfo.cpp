/*
 * Supplies the maker line and the web address; the address is read from the program's INI settings
 * on every call.
 */
#include "app/makerinfo.h"

#include "ui/preferences/programsettings.h"

#include <QSettings>

namespace MakerInfo {

QString makerLine() {
    return QStringLiteral("Quorvex Software");
}

QString defaultWebAddress() {
    return QStringLiteral("https://www.quorvex.org");
}

QString webAddress() {
    const QSettings settings(programSettingsPath(), QSettings::IniFormat);
    // An unset or blank value trims to empty and gives the built-in address.
    const QString address = settings.value(QStringLiteral("maker/webAddress")).toString().trimmed();
    return address.isEmpty() ? defaultWebAddress() : address;
}

} // namespace MakerInfo
