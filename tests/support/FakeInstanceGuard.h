#pragma once

#include "platform/InstanceGuard.h"

// Answers what the test set, and counts the questions.
class FakeInstanceGuard : public vantor::InstanceGuard {
public:
    bool answer = false;
    int asked = 0;

    bool anotherInstanceRunning() override {
        ++asked;
        return answer;
    }
};
