#pragma once

#include <QObject>

class QSocketNotifier;

namespace vantor::server {

// Turns SIGINT and SIGTERM into a Qt signal on the event loop (through a socket pair: a
// signal handler may do nothing but write a byte), so the server can end cleanly.
class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

    bool isActive() const { return notifier_ != nullptr; }

Q_SIGNALS:
    void shutdownRequested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace vantor::server
