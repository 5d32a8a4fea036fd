/*
 * Keeps storages and streams as a tree in which a parent owns its children and a child points back
 * without owning. Children are keyed by folded name, so Find, Add and Remove all go through
 * StgUpperName, and names that differ only in case collide. The recursive methods walk the subtree
 * for its open state, its element count and a deep copy.
 */
#include "platform/ole/stg_node.h"

WCHAR StgUpperChar(WCHAR ch) {
    // Fixed folding, independent of any locale: Latin, Greek, Cyrillic and full-width letters.
    if (ch >= u'a' && ch <= u'z') return ch - 0x20;
    if (ch < 0xE0) return ch;
    if (ch <= 0xFE) return ch == 0xF7 ? ch : ch - 0x20;
    if (ch == 0xFF) return 0x178;
    // Capitals are even here, so clearing the low bit folds 0x101 to 0x100. From 0x139 to 0x148
    // they are odd, and the next test turns 0x13A into 0x139.
    if (ch >= 0x100 && ch <= 0x177 && !(ch >= 0x138 && ch <= 0x149)) return ch & ~1;
    if ((ch >= 0x139 && ch <= 0x148) || (ch >= 0x179 && ch <= 0x17E)) return (ch & 1) ? ch : ch - 1;
    // Final sigma must be caught before the range below, which would turn it into 0x3A2 instead of
    // the capital sigma.
    if (ch == 0x3C2) return 0x3A3;
    if (ch >= 0x3B1 && ch <= 0x3C9) return ch - 0x20;
    if (ch >= 0x430 && ch <= 0x44F) return ch - 0x20;
    if (ch >= 0x450 && ch <= 0x45F) return ch - 0x50;
    if (ch >= 0xFF41 && ch <= 0xFF5A) return ch - 0x20;
    return ch;
}

std::u16string StgUpperName(std::u16string_view strName) {
    std::u16string strUpper(strName);
    for (WCHAR& ch : strUpper) ch = StgUpperChar(ch);
    return strUpper;
}

bool StgIsValidName(std::u16string_view strName) {
    if (strName.empty() || strName.size() > STG_MAX_NAME) return false;
    for (size_t i = 0; i < strName.size(); i++) {
        WCHAR ch = strName[i];
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch == u'!') return false;
        // Names travel through UTF-8 on their way to the file, so surrogates must pair up.
        if (ch >= 0xD800 && ch <= 0xDBFF) {
            if (i + 1 == strName.size() || strName[i + 1] < 0xDC00 || strName[i + 1] > 0xDFFF) return false;
            i++;
        } else if (ch >= 0xDC00 && ch <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

CStgNode* CStgNode::Find(std::u16string_view strName) const {
    auto it = m_children.find(StgUpperName(strName));
    return it == m_children.end() ? nullptr : it->second.get();
}

CStgNode* CStgNode::Add(std::unique_ptr<CStgNode> pChild) {
    pChild->m_pParent = this;
    std::u16string strKey = StgUpperName(pChild->m_strName);
    auto [it, bAdded] = m_children.emplace(std::move(strKey), std::move(pChild));
    // On a duplicate name the existing child stays, the new node is destroyed and the caller gets
    // null.
    return bAdded ? it->second.get() : nullptr;
}

// Destroys the child with its whole subtree, so pChild must not be used afterwards.
void CStgNode::Remove(CStgNode* pChild) {
    m_children.erase(StgUpperName(pChild->m_strName));
}

bool CStgNode::IsInUse() const {
    if (m_bOpen) return true;
    for (const auto& [strKey, pChild] : m_children)
        if (pChild->IsInUse()) return true;
    return false;
}

size_t CStgNode::CountBelow() const {
    size_t nCount = m_children.size();
    for (const auto& [strKey, pChild] : m_children) nCount += pChild->CountBelow();
    return nCount;
}

// The copy starts closed and without a parent, whatever the state of this node.
std::unique_ptr<CStgNode> CStgNode::Clone() const {
    auto pCopy = std::make_unique<CStgNode>(m_strName, m_bStorage);
    pCopy->m_data = m_data;
    for (const auto& [strKey, pChild] : m_children) pCopy->Add(pChild->Clone());
    return pCopy;
}
