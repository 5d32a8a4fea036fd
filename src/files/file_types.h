// The file types the open and save dialogs offer: one row per format, each with a string of three
// lines (name, filter description, pattern) and a mask of the dialogs that list it.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/win/types.h"

// Dialog masks.
#define FILE_TYPE_OPEN 1
#define FILE_TYPE_SAVE 8

// Line 1 (the filter description) or 2 (the pattern) of the row's string; empty when the row has
// no string.
CString LoadFileTypeString(int row, int part);
// The pattern of that format without its '*' (".zod"); empty when there is none.
CString GetFileTypeDefExt(short format);
// The format of the n-th row (from 0) the mask lists; -1 when it lists fewer.
short FileTypeIdByIndex(int n, int mask);
// Where the row of that format stands among the rows the mask lists; -1 when it is not listed.
int FileTypeIndexByMask(short format, int mask);
// "description|pattern|" for every row the mask lists, then "|". A row without a string gives an
// empty pair, so the list a dialog shows ends before it.
CString BuildFileFilter(int mask);
