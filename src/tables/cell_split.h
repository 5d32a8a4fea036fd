// What a cell split inserted, in order, so that its undo can take the rows and columns out again.
#pragma once

#include <vector>

struct TLCellSplitStep {
    bool column = false;  // a copy of the column went in right of index, else of the row below it
    int index = 0;
};

struct TLCellSplitSteps {
    std::vector<TLCellSplitStep> steps;
};
