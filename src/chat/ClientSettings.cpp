#include "chat/ClientSettings.h"

#include <QDir>
#include <QSettings>

namespace vantor {

ClientSettings ClientSettings::load(const QString& programFolder) {
    ClientSettings s;
    QSettings file(QDir(programFolder).filePath(QLatin1String(FileName)), QSettings::IniFormat);
    auto read = [&](const char* key, QString& value) {
        value = file.value(QLatin1String(key), value).toString();
    };
    read("servers/main", s.mainServerAddress);
    read("servers/second", s.secondServerAddress);
    read("servers/tournament", s.tournamentServerAddress);
    read("web/homepage", s.homePageAddress);
    read("operators/email", s.operatorsEmail);
    read("radio/kkrz", s.kkrzStreamAddress);
    read("radio/kshe", s.ksheStreamAddress);
    read("radio/kwjj", s.kwjjStreamAddress);
    return s;
}

} // namespace vantor
