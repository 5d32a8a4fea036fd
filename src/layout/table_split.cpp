#include "layout/table_split.h"

namespace TE {

int IsSameLinkedTable(TLFrame*, TLFrame*) {
    return 0;
}
int IsBetweenLinkedTables(CTalDoc*, TLLine*, int) {
    return 0;
}
TLFrame* ContinuesTableRun(CTalDoc*, TLLine*, TLLine*) {
    return nullptr;
}
TLFrame* NextLineContinuesTable(CTalDoc*, TLLine*) {
    return nullptr;
}
TLLine* GetFirstLineOfTableRun(CTalDoc*, TLLine* line) {
    return line;
}
TLLine* GetLastLineOfTableRun(CTalDoc*, TLLine* line) {
    return line;
}
int GetLastAnchorOfLinkedTable(CTalDoc*, TLPage*, TLFrame*, DWORD, TLPosition&) {
    return 0;
}
TLFrame* FindMultiRowTable(CTalDoc*, TLLine*) {
    return nullptr;
}
int SplitTableToRoom(TETypesetter*, int, int) {
    return 0;
}
int PullRowsIntoTable(TETypesetter*, int) {
    return 0;
}

}  // namespace TE
