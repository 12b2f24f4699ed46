#include <QApplication>

#include <gtest/gtest.h>

// Every test executable gets a widget application on the offscreen platform, so window
// tests and socket tests share one event loop and never need a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
