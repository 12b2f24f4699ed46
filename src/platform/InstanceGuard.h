#pragma once

namespace vantor {

// Tells whether another running copy of the program uses the same program folder. The
// guard's own process never counts, however often it asks, so the login window may be
// created again within one run.
class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    virtual bool anotherInstanceRunning() = 0;
};

} // namespace vantor
