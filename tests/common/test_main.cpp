#include <gtest/gtest.h>

#include "res/resources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TalLoadResources();
    return RUN_ALL_TESTS();
}
