#pragma once
// The wait cursor on the screen: Qt's override cursor, held back while a
// modal box is open. Installed into the wait (Services/Wait_y.h) at
// start-up, taken out at the end.

void InstallWaitCursor();
void UninstallWaitCursor();
