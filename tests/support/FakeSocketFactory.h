#pragma once

#include "FakeSocketControl.h"

#include <QList>
#include <QPointer>

#include <functional>

// Makes FakeSocketControls and keeps a watch on each, so a test can reach the socket the
// code under test made (a destroyed one reads as null).
class FakeSocketFactory : public vantor::SocketFactory {
public:
    QList<QPointer<FakeSocketControl>> made;
    // Runs on every new socket before it is handed out (to preset its addresses, say).
    std::function<void(FakeSocketControl&)> onCreate;

    std::unique_ptr<vantor::SocketControl> createSocket() override {
        auto socket = std::make_unique<FakeSocketControl>();
        if (onCreate) {
            onCreate(*socket);
        }
        made.append(socket.get());
        return socket;
    }

    int count() const { return int(made.size()); }
    FakeSocketControl* socket(int index) const {
        return index >= 0 && index < made.size() ? made.at(index).data() : nullptr;
    }
    FakeSocketControl* last() const { return made.isEmpty() ? nullptr : made.last().data(); }
};
