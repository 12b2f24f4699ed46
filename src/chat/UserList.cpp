#include "chat/UserList.h"

#include <QMouseEvent>

#include <algorithm>

namespace vantor {

UserList::UserList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void UserList::addEntry(const QString& entry) {
    // Insert before the first entry that sorts after it, so equal entries keep their
    // arrival order and the list never needs a full re-sort.
    int lo = 0;
    int hi = count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (QString::compare(item(mid)->text(), entry, Qt::CaseInsensitive) <= 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    insertItem(lo, entry);
}

QStringList UserList::entries() const {
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i) {
        out << item(i)->text();
    }
    return out;
}

QString UserList::currentEntry() const {
    QListWidgetItem* it = currentItem();
    return it ? it->text() : QString();
}

QStringList UserList::selectedEntries() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected()) {
            out << item(i)->text();
        }
    }
    return out;
}

void UserList::mousePressEvent(QMouseEvent* event) {
    // A right click opens the pop-up for the entry that was already current.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void UserList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        Q_EMIT rightButtonReleased(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

} // namespace vantor
