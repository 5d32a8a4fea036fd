// The active document, view and the objects they own, for code that has none at hand. The code
// below the shell reaches the first of them through the shell services.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class CTalView;
class TLCaret;
class TLTalOp;

CTalDoc* GetActiveDocument();
CTalView* GetActiveView();
TLTalOp* GetActiveTalOp();
TLCaret* GetActiveCaret();
// A closing document that the active view shows: the view is no longer the active one.
void ForgetActiveView();
// The active document when its path name (its title when it has none) equals path, ignoring case.
CTalDoc* FindDocumentByPath(LPCWSTR path);
// The open document with this serial number.
CTalDoc* FindDocumentById(DWORD id);
