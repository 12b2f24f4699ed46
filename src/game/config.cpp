#include "game/config.h"

#include "game/GameOptions.h"
#include "ui/Controls.h"

#include "client/Client.h"
#include "platform/FileDialog.h"
#include "platform/Prompter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantor::game {

namespace {

const QColor kPathYellow(255, 255, 0);
const QColor kIwadRed(255, 128, 128);
const QColor kFrameYellow(255, 255, 128);
const QColor kRendererCyan(0, 255, 255);

const QString kExe = QStringLiteral(".EXE");

// A frame's caption colour, leaving its buttons in the desktop's own colours.
void captionColour(QGroupBox* frame, const QColor& colour) {
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, colour);
    frame->setPalette(p);
}

QLineEdit* makeBox(QWidget* parent, int number, QRect rect) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text%1").arg(number));
    box->setGeometry(rect);
    return box;
}

QPushButton* makeLocate(QWidget* parent, const char* name, QRect rect) {
    auto* button = new QPushButton(QStringLiteral("Locate"), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    return button;
}

} // namespace

// One Locate button: the box it fills (1 to 11), its dialog filter and the ending it takes.
struct config::LocateRow {
    int box;
    const char* filter;
    const char* ending;
};

namespace {

constexpr int kRowHeight = 600;
constexpr int kBoxWidth = 5280;
constexpr int kButtonLeft = 5520;

} // namespace

bool locateAccepts(const QString& fullPath, const QString& ending) {
    const QString path = fullPath.toUpper();
    const QString wanted = ending.toUpper();
    if (path.endsWith(wanted)) {
        return true;
    }
    return wanted.endsWith(kExe) && path.endsWith(wanted.chopped(kExe.size()));
}

config::config(Client& client) : Form(client) {
    setObjectName(QStringLiteral("config"));
    setWindowTitle(QStringLiteral("Configure Vantor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    useBlackBackground();

    // A label above its box, with the Locate button beside the box.
    auto row = [this](QWidget* parent, int number, const char* caption, const QColor& colour,
                      int top, const char* button) {
        makeLabel(parent, QStringLiteral("Label%1").arg(number).toLatin1().constData(),
                  QLatin1String(caption), twipsRect(120, top, kBoxWidth, 255), colour);
        QLineEdit* box = makeBox(parent, number, twipsRect(120, top + 240, kBoxWidth, 315));
        Text[std::size_t(number - 1)] = box;
        if (button) {
            makeLocate(parent, button, twipsRect(kButtonLeft, top + 240, 1080, 315));
        }
    };

    row(this, 1, "Location Of ZDOOM", kPathYellow, 120, "Command7");

    Frame2 = new QGroupBox(QStringLiteral("ZDoomGL"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(0, 780, 6840, 2400));
    captionColour(Frame2, kFrameYellow);
    row(Frame2, 2, "Location Of GLZDoom", kPathYellow, 240, "Command8");
    for (std::size_t i = 0; i < Check.size(); ++i) {
        auto* box = new MouseCheckBox(QLatin1String(RendererSuffixes[i].caption), Frame2);
        box->setObjectName(QLatin1String(RendererSuffixes[i].box));
        box->setGeometry(twipsRect(120 + int(i) * 1800, 840, 1680, 255));
        setTextColour(box, kRendererCyan);
        Check[i] = box;
        const int index = int(i) + 1;
        connect(box, &MouseCheckBox::mouseDown, this, [this, index] { Check_MouseDown(index); });
        connect(box, &MouseCheckBox::mouseUp, this, [this, index] { Check_MouseUp(index); });
    }
    row(Frame2, 10, "CSDoom Server", kPathYellow, 1200, "Command6");
    row(Frame2, 11, "CSDoom Client", kPathYellow, 1200 + kRowHeight, "Command11");

    Frame1 = new QGroupBox(QStringLiteral("WAD Locations"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(0, 3300, 6840, 240 + 6 * kRowHeight + 120));
    captionColour(Frame1, kFrameYellow);
    row(Frame1, 3, "Doom", kIwadRed, 240, "Command1");
    row(Frame1, 4, "Doom2", kIwadRed, 240 + kRowHeight, "Command2");
    row(Frame1, 5, "Final Doom", kIwadRed, 240 + 2 * kRowHeight, "Command3");
    row(Frame1, 6, "Plutonia Experiment", kIwadRed, 240 + 3 * kRowHeight, "Command4");
    row(Frame1, 7, "Evilution", kIwadRed, 240 + 4 * kRowHeight, "Command5");
    row(Frame1, 8, "External Wad Location", kPathYellow, 240 + 5 * kRowHeight, nullptr);
    // Hidden: it may share the row above.
    row(Frame1, 9, "External Wad Location", kPathYellow, 240 + 5 * kRowHeight, nullptr);
    // Filled only by their Locate buttons and by loading.
    for (int n : {5, 6, 7}) {
        Text[std::size_t(n - 1)]->setEnabled(false);
    }
    // The second folder is carried from load to save unchanged, never shown.
    Text[8]->setVisible(false);
    Frame1->findChild<QLabel*>(QStringLiteral("Label9"))->setVisible(false);

    const int bottom = 3300 + 240 + 6 * kRowHeight + 240;
    Command9 = new QPushButton(QStringLiteral("Save Configuration"), this);
    Command9->setObjectName(QStringLiteral("Command9"));
    Command9->setGeometry(twipsRect(1200, bottom, 2040, 420));
    Command10 = new QPushButton(QStringLiteral("Cancel"), this);
    Command10->setObjectName(QStringLiteral("Command10"));
    Command10->setGeometry(twipsRect(3600, bottom, 2040, 420));

    Text[11] = makeBox(this, 12, twipsRect(120, bottom, 600, 315));
    Text[11]->setVisible(false);

    setFixedSize(twips(6840), twips(bottom + 600));

    const std::pair<const char*, void (config::*)()> handlers[] = {
        {"Command7", &config::Command7_Click}, {"Command8", &config::Command8_Click},
        {"Command6", &config::Command6_Click}, {"Command11", &config::Command11_Click},
        {"Command1", &config::Command1_Click}, {"Command2", &config::Command2_Click},
        {"Command3", &config::Command3_Click}, {"Command4", &config::Command4_Click},
        {"Command5", &config::Command5_Click},
    };
    for (const auto& [name, handler] : handlers) {
        connect(findChild<QPushButton*>(QLatin1String(name)), &QPushButton::clicked, this, handler);
    }
    connect(Command9, &QPushButton::clicked, this, &config::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &config::Command10_Click);
    // Typed or pasted text stays on its line, so no box can break a record or a file.
    keepAllOnOneLine(this);
}

void config::Form_Load() {
    const GameConfigRead read = readGameConfig(gameConfigPath(client().programFolder()));
    for (int n = 1; n <= GameConfig::ValueCount; ++n) {
        Text[std::size_t(n - 1)]->setText(read.config.value(n));
    }
}

GameConfig config::boxValues() const {
    GameConfig c;
    for (int n = 1; n <= GameConfig::ValueCount; ++n) {
        c.value(n) = Text[std::size_t(n - 1)]->text();
    }
    return c;
}

void config::locate(const LocateRow& row) {
    const FileChoice chosen = client().platform().fileDialog->open(QLatin1String(row.filter),
                                                                   QString(), QString(), QString());
    if (!chosen.isEmpty()) {
        dialogFileName_ = chosen.fullPath;
    }
    const bool accepted = locateAccepts(dialogFileName_, QLatin1String(row.ending));
    Text[std::size_t(row.box - 1)]->setText(accepted ? dialogFileName_ : QString());
    if (accepted && row.box == 2) {
        Text[11]->setText(dialogFileName_);
    }
}

void config::Command7_Click() {
    locate({1, "ZDOOM", "ZDOOM.EXE"});
}
void config::Command8_Click() {
    locate({2, "GLDOOM", "ZDOOMGL.EXE"});
}
void config::Command1_Click() {
    locate({3, "doom.wad", "DOOM.WAD"});
}
void config::Command2_Click() {
    locate({4, "doom2.wad", "DOOM2.WAD"});
}
void config::Command3_Click() {
    locate({5, "Final Doom", "DOOM2F.WAD"});
}
void config::Command4_Click() {
    locate({6, "Plutonia", "PLUTONIA.WAD"});
}
void config::Command5_Click() {
    locate({7, "Evilution", "TNT.WAD"});
}
void config::Command6_Click() {
    locate({10, "CSDoomsv", "DOOMSV.EXE"});
}
void config::Command11_Click() {
    locate({11, "CSDoomcl", "DOOMCL.EXE"});
}

void config::Check_MouseDown(int index) {
    for (std::size_t i = 0; i < Check.size(); ++i) {
        Check[i]->setChecked(int(i) + 1 == index);
    }
    if (!Text[11]->text().isEmpty()) {
        Text[1]->setText(Text[11]->text() +
                         QLatin1String(RendererSuffixes[std::size_t(index - 1)].suffix));
    }
}

void config::Check_MouseUp(int index) {
    Check_MouseDown(index);
}

void config::Command9_Click() {
    QString reason;
    if (!writeGameConfig(gameConfigPath(client().programFolder()), boxValues(), &reason)) {
        client().msgBox(QStringLiteral("The game configuration could not be saved (%1). Nothing "
                                       "was changed.")
                            .arg(reason),
                        Prompter::Exclamation);
        return;
    }
    hide();
}

void config::Command10_Click() {
    hide();
}

} // namespace vantor::game
