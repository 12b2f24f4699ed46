#include "chat/windows/frmMain.h"

// The menu and user-list handlers of the chat room.
namespace vantor {

void frmMain::mnuConnect_Click() {}
void frmMain::mnuDisconnect_Click() {}
void frmMain::dconnect_Click() {}
void frmMain::fserv_Click() {}
void frmMain::mnuConfig_Click() {}
void frmMain::mnuEditProfile_Click() {}
void frmMain::mnuQuit_Click() {}
void frmMain::Image1_Click() {}
void frmMain::List1_DblClick() {}
void frmMain::List1_MouseUp(const QPoint&) {}
void frmMain::mnuPing_Click() {}
void frmMain::mnuGetProfile_Click() {}
void frmMain::mnuPM_Click() {}
void frmMain::mnuSendFile_Click() {}
void frmMain::mnuAbout_Click() {}
void frmMain::mnuGetOP_Click() {}
void frmMain::mnuKick_Click() {}
void frmMain::mnuBan_Click() {}
void frmMain::mnuGetIP_Click() {}
void frmMain::mnuSendServerMSG_Click() {}

} // namespace vantor
