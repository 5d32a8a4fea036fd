/*
 * Hands out "table%d" names from a counter raised before use, so a counter at 0 gives table1 and
 * number 1 first.
 */
#include "tables/table_op.h"

#include "platform/win/wsprintf.h"

void TLTableOP::MakeTableName(WCHAR* outName, int* outNumber) {
    if (!outName || !outNumber) return;
    ++m_nNameCounter;
    wnsprintfW(m_szNewName, int(sizeof m_szNewName / sizeof m_szNewName[0]), u"table%d", m_nNameCounter);
    for (int i = 0; i < 32; ++i)
        if ((outName[i] = m_szNewName[i]) == 0) break;
    outName[31] = 0;
    m_nNewNumber = m_nNameCounter;
    *outNumber = m_nNameCounter;
}
