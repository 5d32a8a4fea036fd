#include "platform/afx/object.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// Built on first use, so classes can register from any translation unit's static constructors.
std::unordered_map<std::string, CRuntimeClass*>& ClassRegistry() {
    static std::unordered_map<std::string, CRuntimeClass*> registry;
    return registry;
}

}  // namespace

constinit CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), AFX_NO_SCHEMA, nullptr, nullptr};
static const AFX_CLASSINIT afxInitCObject(RUNTIME_CLASS(CObject));

void AfxClassInit(CRuntimeClass* pNewClass) {
    ClassRegistry()[pNewClass->m_lpszClassName] = pNewClass;
}

CObject* CRuntimeClass::CreateObject() const {
    if (m_pfnCreateObject == nullptr) return nullptr;
    return m_pfnCreateObject();
}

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
