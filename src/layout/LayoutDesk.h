#pragma once

#include "chat/LayoutEntries.h"
#include "layout/ProportionalLayout.h"

namespace vantor::layout {

// The layout scaling's front door: a window's size changes arrive here. Its records are
// per user, so the Client owns one.
class LayoutDesk : public LayoutEntries {
public:
    void resizeForm(QWidget& window, QWidget& area) override;

    // The records kept for this user's windows.
    const Resize_forms& records() const { return resizeForms_; }

private:
    Resize_forms resizeForms_;
};

} // namespace vantor::layout
