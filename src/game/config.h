// config: "Configure Vantor", where the paths of the Doom ports and IWADs are kept.
#pragma once

#include "game/GameConfig.h"
#include "ui/Form.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vantor {
class MouseCheckBox;
}

namespace vantor::game {

// The Configure window: where the user sets the paths of the Doom ports and game data kept
// in "vtconfig.cfg". It is the file's only writer; Save and Cancel only hide it.
class config : public Form {
    Q_OBJECT
public:
    explicit config(Client& client);

    // Fills Text1 to Text11 from the file; what cannot be read stays empty, with no message.
    void Form_Load() override;

    // The nine Locate buttons.
    void Command7_Click();
    void Command8_Click();
    void Command6_Click();
    void Command11_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    // The renderer boxes: a press and a release each tick only this box and put its suffix
    // behind the last accepted ZDoomGL path. index is 1 to 3 for Check1 to Check3.
    void Check_MouseDown(int index);
    void Check_MouseUp(int index);

    // "Save Configuration" and "Cancel".
    void Command9_Click();
    void Command10_Click();

    // The boxes' values as they stand.
    GameConfig boxValues() const;

    // Text1 to Text12 (Text[0] is Text1).
    std::array<QLineEdit*, 12> Text{};
    std::array<MouseCheckBox*, 3> Check{};
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;

private:
    struct LocateRow;
    void locate(const LocateRow& row);

    // The dialog's file name: the last file chosen in any Locate dialog of this window, kept
    // when a dialog is closed without a choice.
    QString dialogFileName_;
};

// The Locate test: the full path, in upper case, ends in the accepted ending. An ending of a
// program file also passes without its ".EXE", since Linux programs carry none.
bool locateAccepts(const QString& fullPath, const QString& ending);

} // namespace vantor::game
