#include "game/GameLaunch.h"

#include "game/Form4.h"

#include "client/Client.h"
#include "platform/Prompter.h"

namespace vantor::game {

QString cannotStartText(const LaunchLine& line) {
    if (line.program.isEmpty()) {
        return QStringLiteral("The game could not be started: no program is configured for it. "
                              "Check the paths in Tools > Config > Configure Games.");
    }
    return QStringLiteral("The game could not be started: \"%1\" did not run. Check the paths "
                          "in Tools > Config > Configure Games.")
        .arg(line.program);
}

bool startGame(Client& client, const LaunchLine& line, WindowStyle style) {
    if (!line.isEmpty() && client.platform().launcher->start(line, style)) {
        return true;
    }
    client.msgBox(cannotStartText(line), Prompter::Exclamation);
    return false;
}

void showGameWindow(Client& client) {
    client.form<Form4>()->show();
}

} // namespace vantor::game
