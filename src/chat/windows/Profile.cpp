#include "chat/windows/Profile.h"

#include "chat/Client.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantor {

Profile::Profile(Client& client) : Form(client) {
    setObjectName(QStringLiteral("Profile"));
    setWindowTitle(QStringLiteral("VT User Profiles"));
    useBlackBackground();
    for (int k = 0; k < BoxCount; ++k) {
        boxes_[k] = new QLineEdit(this);
        boxes_[k]->setObjectName(QStringLiteral("Text%1").arg(k + 1));
        labels_[k] = new QLabel(this);
    }
    QLineEdit** named[BoxCount] = {&Text1, &Text2, &Text3,  &Text4,  &Text5,  &Text6, &Text7,
                                   &Text8, &Text9, &Text10, &Text11, &Text12, &Text13};
    for (int k = 0; k < BoxCount; ++k) {
        *named[k] = boxes_[k];
    }
    Text2->setEnabled(false);
    Command1 = new QPushButton(QStringLiteral("Send User an ICQ Message"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Save"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setVisible(false);
}

void Profile::Form_Load() {}

void Profile::Command2_Click() {}

QLineEdit* Profile::box(int k) const {
    return k >= 1 && k <= BoxCount ? boxes_[k - 1] : nullptr;
}

QLabel* Profile::boxLabel(int k) const {
    return k >= 1 && k <= BoxCount ? labels_[k - 1] : nullptr;
}

} // namespace vantor
