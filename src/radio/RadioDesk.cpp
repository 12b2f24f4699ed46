#include "radio/RadioDesk.h"

#include "chat/ChatTranscript.h"
#include "chat/InputLine.h"
#include "chat/TranscriptColours.h"
#include "chat/windows/frmMain.h"
#include "client/Client.h"
#include "platform/RadioPlayer.h"
#include "radio/Stations.h"
#include "radio/Volume.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

namespace vantor::radio {

namespace {

QString bufferingLabel(int percent) {
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace

RadioDesk::RadioDesk(Client& client) : client_(client) {
    // The player starts where the slider starts, so the first move of the slider changes the
    // volume by no more than the move.
    client_.platform().radio->setVolume(-Volume::SliderStart);
}

void RadioDesk::playStation(RadioStation id) {
    const Station& station = stationRow(id);
    client_.platform().radio->open(client_.settings().*station.streamAddress);
    frmMain& main = *client_.frmMain();
    // Written where the insertion point stands; the green stays in force for later text.
    main.txtOutput->setWritingColor(colour::HelpAndRadio);
    main.txtOutput->insert(QLatin1String(station.transcriptLine) + QStringLiteral("\r\n"));
    main.txtinput->setWritingColor(colour::Typing);
    main.Frame1->setTitle(QLatin1String(station.frameCaption));
    if (!main.Timer1->isActive()) {
        main.Timer1->start();
    }
}

void RadioDesk::stopRadio() {
    client_.platform().radio->stop();
    frmMain& main = *client_.frmMain();
    main.Timer1->stop();
    main.Frame1->hide();
}

void RadioDesk::showVolume() {
    client_.form<Volume>()->show();
}

void RadioDesk::showBuffering() {
    frmMain& main = *client_.frmMain();
    const int percent = client_.platform().radio->bufferingProgress();
    main.Label9->setText(bufferingLabel(percent));
    // Hidden exactly when the label reads "100%".
    main.Frame1->setVisible(percent != 100);
}

} // namespace vantor::radio
