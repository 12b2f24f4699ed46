#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace vantor::server {

// Banned nicknames (compared without case) and banned peer addresses. On disk one ban per
// line: "nick <name>" or "addr <address>"; other lines are ignored.
class BanList {
public:
    bool isBanned(const QString& nick, const QString& address) const;
    bool isNickBanned(const QString& nick) const;
    bool isAddressBanned(const QString& address) const { return addresses_.contains(address); }

    void add(const QString& nick, const QString& address);

    // A missing file is an empty list, not an error.
    bool load(const QString& path, QString* error);
    bool save(const QString& path, QString* error) const;

    QByteArray serialize() const;
    static BanList parse(const QStringList& lines);

    qsizetype nickCount() const { return nicks_.size(); }
    qsizetype addressCount() const { return addresses_.size(); }

private:
    // Keyed by the case-folded nickname; the value keeps the spelling written to disk.
    QHash<QString, QString> nicks_;
    QSet<QString> addresses_;
};

} // namespace vantor::server
