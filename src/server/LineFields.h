#pragma once

#include <QByteArrayView>
#include <QVarLengthArray>

namespace vantor::server {

// One received line cut at every TAB, as views into the line itself: nothing is copied, so
// the hot relay path can hand the caller's bytes straight on. Part 0 is the command word,
// parts 1.. are the fields, numbered as the protocol numbers them.
class LineFields {
public:
    explicit LineFields(QByteArrayView line);

    QByteArrayView word() const { return parts_[0]; }
    int count() const { return int(parts_.size()) - 1; }
    // Field n counted from 1; the caller has checked n <= count().
    QByteArrayView operator[](int n) const { return parts_[n]; }
    QByteArrayView last() const { return parts_.back(); }
    QByteArrayView line() const { return line_; }

private:
    QByteArrayView line_;
    QVarLengthArray<QByteArrayView, 16> parts_;
};

} // namespace vantor::server
