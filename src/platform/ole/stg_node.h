// The in-memory tree of a compound file: storages holding named streams and storages.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ole/ole_types.h"

// Element names hold at most 31 characters.
#define STG_MAX_NAME 31
// Limits that keep reading a file bounded; our own storages stay within them too.
#define STG_MAX_ELEMENTS 4096
#define STG_MAX_DEPTH 64

// Compound files fold case by upper-casing each UTF-16 unit, and order names by length first.
WCHAR StgUpperChar(WCHAR ch);
std::u16string StgUpperName(std::u16string_view strName);
bool StgIsValidName(std::u16string_view strName);

struct StgNameLess {
    bool operator()(const std::u16string& a, const std::u16string& b) const {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
};

class CStgNode {
  public:
    CStgNode(std::u16string strName, bool bStorage) : m_strName(std::move(strName)), m_bStorage(bStorage) {}
    CStgNode(const CStgNode&) = delete;
    CStgNode& operator=(const CStgNode&) = delete;

    CStgNode* Find(std::u16string_view strName) const;
    // Adds a child; the name must not be in use.
    CStgNode* Add(std::unique_ptr<CStgNode> pChild);
    void Remove(CStgNode* pChild);
    // True when this node or anything below it is open.
    bool IsInUse() const;
    // Number of elements below this node.
    size_t CountBelow() const;
    std::unique_ptr<CStgNode> Clone() const;

    std::u16string m_strName;
    bool m_bStorage;
    bool m_bOpen = false;
    CStgNode* m_pParent = nullptr;
    std::vector<BYTE> m_data;  // a stream's bytes
    // A storage's children, keyed by upper-cased name in compound-file order.
    std::map<std::u16string, std::unique_ptr<CStgNode>, StgNameLess> m_children;
};
