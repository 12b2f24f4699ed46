#pragma once

#include "game/GameConfig.h"
#include "protocol/ChatRecord.h"

#include "support/LoggedInClient.h"
#include "support/QtPrinters.h"
#include "support/RecordPrinter.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// A logged-in client (nickname "bob", own address 192.0.2.7) with a game configuration in its
// program folder, for the game windows' tests.
class GameRoom : public ::testing::Test {
protected:
    static vantor::game::GameConfig sampleConfig() {
        vantor::game::GameConfig g;
        g.zdoomExePath = QStringLiteral("/opt/ports/zdoom");
        g.zdoomGLExePath = QStringLiteral("/opt/ports/zdoomgl");
        g.doomWadPath = QStringLiteral("/iwads/DOOM.WAD");
        g.doom2WadPath = QStringLiteral("/iwads/DOOM2.WAD");
        g.finalDoomWadPath = QStringLiteral("/iwads/DOOM2F.WAD");
        g.plutoniaWadPath = QStringLiteral("/iwads/PLUTONIA.WAD");
        g.evilutionWadPath = QStringLiteral("/iwads/TNT.WAD");
        g.externalWadFolder = QStringLiteral("/wads");
        g.externalWadFolder2 = QStringLiteral("/skins");
        g.csDoomHostPath = QStringLiteral("/cs/doomsv");
        g.csDoomClientPath = QStringLiteral("/cs/doom cl");
        return g;
    }
    void writeConfig(const vantor::game::GameConfig& g = sampleConfig()) {
        ASSERT_TRUE(vantor::game::writeGameConfig(configPath(), g));
    }
    QString configPath() const { return vantor::game::gameConfigPath(c.folder()); }

    // Records from the server, as one arrival (fields joined by TAB, CR LF added).
    void arrive(const QList<vantor::ChatRecord>& records) {
        QByteArray bytes;
        for (const vantor::ChatRecord& r : records) {
            bytes += r.encode();
        }
        c.socket().arrive(bytes);
    }
    QList<vantor::ChatRecord> sent() { return c.sent(); }
    QList<FakeLauncher::Launch>& launches() { return c.fakes.launcher.launches; }
    QStringList boxes() const { return c.fakes.prompter.texts(); }
    template <typename T> T* existing() { return c.client().existingForm<T>(); }
    template <typename T> T* form() { return c.client().form<T>(); }
    // Lets the deferred deletion of unloaded windows run.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    LoggedInClient c;
};
