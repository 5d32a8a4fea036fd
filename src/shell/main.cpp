#include <cstdio>

#include "res/resources.h"

int main() {
    TalLoadResources();
    std::puts("talword: the application window is not built yet; run scripts/test for the tests.");
    return 0;
}
