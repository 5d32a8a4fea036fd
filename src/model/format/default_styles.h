// The built-in style set every style list starts with (TLStyleAttArray::CreateDefaultStyles), and
// what the header and footer styles add to it.
#pragma once

#include "platform/afx/cstring.h"

struct TLParaAtt;

// The names of the header and footer styles.
extern const WCHAR kHeaderStyleName[];
extern const WCHAR kFooterStyleName[];

// The name of the header or footer style.
bool IsHeaderOrFooter(const CString& name);
// A centre stop and a right stop, in twips as they are: the tabs of the header and footer styles.
void SetHeaderFooterTabs(TLParaAtt* att);
