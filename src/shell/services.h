// Installs every service that a lower folder calls and a higher one provides (model/base/service.h):
// the shell's, the objects', the layout's, the dialogs' and the files', and the platform's default
// host. The application calls it at
// start-up; the test, benchmark and fuzz mains call it the same way. Calling it again changes nothing.
#pragma once

void InstallServices();
