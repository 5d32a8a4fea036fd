// Stand-in until the note-area code takes it over: the areas of a page stay as they are.
#include "editing/page_setup.h"

void MergeFootnoteAreasOfPage(TLPage*) {}
