/*
 * Seeds the table so that index 0 is the default attribute.
 */
#include "model/format/para_att_array.h"

IMPLEMENT_SERIAL(TLParaAttArray, CObject, 0)

TLParaAttArray::TLParaAttArray() {
    TLParaAtt::SetDefault(&m_paraDefault);
    Add(m_paraDefault);
}
