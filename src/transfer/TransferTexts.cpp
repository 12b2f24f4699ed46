#include "transfer/TransferTexts.h"

#include <QLabel>
#include <QProgressBar>

#include <limits>

namespace vantor::transfer {

namespace {

// An empty file is complete from the start.
qint64 percentDone(qint64 done, qint64 total) {
    return total <= 0 ? 100 : done * 100 / total;
}

} // namespace

QString completeText(qint64 done, qint64 total) {
    return QStringLiteral("Complete: ") + QString::number(percentDone(done, total)) +
           QStringLiteral(" %");
}

QString rateText(qint64 bytesLastSecond) {
    const qint64 tenths = (std::max<qint64>(bytesLastSecond, 0) + 50) / 100;
    return QStringLiteral("Average: %1.%2 / KBps").arg(tenths / 10).arg(tenths % 10);
}

void ProgressView::start(qint64 total) {
    constexpr qint64 finestSteps = 10000;
    total_ = total;
    unit_ = std::max<qint64>(1, (total + finestSteps - 1) / finestSteps);
    shownPercent_ = -1;
    bar_->setRange(0, total <= 0 ? 1 : int((total + unit_ - 1) / unit_));
    bar_->setValue(0);
}

void ProgressView::show(qint64 done) {
    bar_->setValue(total_ <= 0 ? bar_->maximum()
                               : int((std::min(done, total_) + unit_ - 1) / unit_));
    const qint64 percent = percentDone(done, total_);
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        label_->setText(completeText(done, total_));
    }
}

bool readPortBox(const QString& text, quint16& port, QString& reason) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok) {
        reason = QStringLiteral("Type mismatch: the port \"%1\" is not a number.").arg(text);
        return false;
    }
    if (value < 0 || value > 65535) {
        reason = QStringLiteral("Invalid argument: %1 is not a port (0 to 65535).").arg(value);
        return false;
    }
    port = quint16(value);
    return true;
}

} // namespace vantor::transfer
