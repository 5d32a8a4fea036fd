/*
 * Implements run-time class information on top of a registry that maps class names to their
 * records. Static AFX_CLASSINIT objects fill the registry at startup; lookups by name, creation by
 * name and archive loading then all go through FromName. Type tests need no registry, as they
 * follow the base class pointers from record to record.
 */
#include "platform/afx/object.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"

namespace {

// Built on first use, so classes can register from any translation unit's static constructors.
std::unordered_map<std::string, CRuntimeClass*>& ClassRegistry() {
    static std::unordered_map<std::string, CRuntimeClass*> registry;
    return registry;
}

// Longest class name an archive may name; longer records are hostile or damaged.
constexpr WORD kMaxClassNameLength = 64;

}  // namespace

// The root of each chain: its null base pointer is what ends the walk in IsDerivedFrom.
constinit CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), AFX_NO_SCHEMA, nullptr, nullptr};
static const AFX_CLASSINIT afxInitCObject(RUNTIME_CLASS(CObject));

void AfxClassInit(CRuntimeClass* pNewClass) {
    // The record itself is not copied and must outlive the registry's use. A second class of the
    // same name replaces the first.
    ClassRegistry()[pNewClass->m_lpszClassName] = pNewClass;
}

CObject* CRuntimeClass::CreateObject() const {
    if (m_pfnCreateObject == nullptr) return nullptr;
    return m_pfnCreateObject();
}

// A class counts as derived from itself.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* pClass = this; pClass != nullptr; pClass = pClass->m_pBaseClass) {
        if (pClass == pBaseClass) return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName) {
    if (lpszClassName == nullptr) return nullptr;
    auto& registry = ClassRegistry();
    auto it = registry.find(lpszClassName);
    return it == registry.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* lpszClassName) {
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass == nullptr ? nullptr : pClass->CreateObject();
}

void CRuntimeClass::Store(CArchive& ar) const {
    // The length goes out without a terminator. Load refuses names over 64 characters, so a class
    // that is to be read back must keep within that.
    WORD nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema) << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD wSchema, nLen;
    ar >> wSchema >> nLen;
    // Checked before the read, as the length comes from the archive and bounds what goes into the
    // buffer.
    if (nLen == 0 || nLen > kMaxClassNameLength) return nullptr;
    char szClassName[kMaxClassNameLength + 1];
    if (ar.Read(szClassName, nLen) != nLen) AfxThrowArchiveException(CArchiveException::endOfFile);
    szClassName[nLen] = '\0';
    // A name with an embedded terminator must not match a shorter registered name.
    if (std::strlen(szClassName) != nLen) return nullptr;
    // The schema is handed out even when the name then proves to be unregistered.
    if (pwSchemaNum != nullptr) *pwSchemaNum = wSchema;
    return FromName(szClassName);
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const {
    return GetRuntimeClass()->m_wSchema != AFX_NO_SCHEMA;
}
