/*
 * Loads the resources, then runs the framework with the arguments as UTF-16.
 */
#include <string>
#include <vector>

#include "platform/afx/win_app.h"
#include "platform/win/utf.h"
#include "res/resources.h"
#include "shell/tal_app.h"

// Static construction creates it before main runs.
CTalApp theApp;

int main(int argc, char** argv) {
    TalLoadResources();
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8ToUtf16(argv[i]));
    return AfxWinMain(args);
}
