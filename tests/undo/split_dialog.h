// The split dialog answered with chosen numbers of rows and columns (as far as the cell allows) for
// as long as the stand-in lives.
#pragma once

#include <algorithm>

#include "tables/table_dialogs.h"

class SplitDialogAnswered {
  public:
    SplitDialogAnswered() : m_pOld(g_TableDialogServices.RunSplitDialog.Get()) {
        g_TableDialogServices.RunSplitDialog = Run;
    }
    ~SplitDialogAnswered() { g_TableDialogServices.RunSplitDialog = m_pOld; }
    SplitDialogAnswered(const SplitDialogAnswered&) = delete;
    SplitDialogAnswered& operator=(const SplitDialogAnswered&) = delete;

    void Answer(int rows, int cols) { Rows() = rows, Cols() = cols; }

  private:
    static int& Rows() {
        static int rows = 2;
        return rows;
    }
    static int& Cols() {
        static int cols = 2;
        return cols;
    }
    static int Run(int maxCols, int maxRows, int* cols, int* rows) {
        *cols = std::min(Cols(), maxCols);
        *rows = std::min(Rows(), maxRows);
        return IDOK;
    }
    decltype(g_TableDialogServices.RunSplitDialog.Get()) m_pOld;
};
