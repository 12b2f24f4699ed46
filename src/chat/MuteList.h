#pragma once

#include <QObject>
#include <QStringList>

namespace vantor {

// Upper-cased nicknames whose chat lines are dropped, in the order added, duplicates kept.
// It lives for the whole run and is never stored.
class MuteList : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    int count() const { return int(names_.size()); }
    const QString& at(int i) const { return names_.at(i); }
    const QStringList& names() const { return names_; }
    void add(const QString& upperName);
    void removeAt(int i);
    // True when the speaker label, upper-cased, is an entry followed by ": ".
    bool mutes(const QString& speakerLabel) const;

Q_SIGNALS:
    void changed();

private:
    QStringList names_;
};

} // namespace vantor
