/*
 * Sets up the default attribute and stores it as first element.
 */
#include "model/format/text_att_array.h"

IMPLEMENT_SERIAL(TLTextAttArray, CObject, 0)

TLTextAttArray::TLTextAttArray() {
    TLTextAtt::SetDefault(&m_attDefault);
    Add(m_attDefault);
}
