// The character attribute table as far as the text model reads it: the character style id of an
// entry, with the default entry for any index beyond the table. The full 40-byte attribute and its
// find-or-add belong to the attribute code.
#pragma once

#include "platform/afx/array.h"
#include "platform/win/types.h"

struct TLTextAtt {
    WORD m_wCharStyle = 0;  // id of the character style the text was given; 0 = none
};

class TLTextAttArray : public CArray<TLTextAtt, const TLTextAtt&> {
  public:
    const TLTextAtt& GetAtOrDefault(int index) const {
        return index >= 0 && index < GetSize() ? m_data[size_t(index)] : m_default;
    }
    TLTextAtt m_default;
};
