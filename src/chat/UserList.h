#pragma once

#include <QListWidget>

namespace vantor {

// The room's user list: entries exactly as the server sends them, kept sorted ignoring
// case, with extended multiple selection. The current entry is the one holding the list's
// focus cursor.
class UserList : public QListWidget {
    Q_OBJECT
public:
    explicit UserList(QWidget* parent = nullptr);

    void addEntry(const QString& entry);
    QStringList entries() const;
    // The entry under the focus cursor, or empty text when there is none.
    QString currentEntry() const;
    QStringList selectedEntries() const;

Q_SIGNALS:
    void rightButtonReleased(const QPoint& globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace vantor
