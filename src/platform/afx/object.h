// CObject and run-time class information: type tests, creation by class name and the class records
// that archives store in front of objects.
#pragma once

#include "platform/win/types.h"

class CObject;
class CArchive;
class CDumpContext;

// Schema flag of a class that reads older versions of itself: the archive accepts any stored schema
// and hands it to Serialize through CArchive::GetObjectSchema.
#define VERSIONABLE_SCHEMA (0x80000000)

// The schema of a class that is not serializable.
#define AFX_NO_SCHEMA (0xFFFF)

struct CRuntimeClass {
    // Kept an aggregate so that every class record is constant-initialized, before any code that
    // registers or looks up classes runs.
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The class registered under the given name, or nullptr.
    static CRuntimeClass* FromName(const char* lpszClassName);
    static CObject* CreateObject(const char* lpszClassName);

    // The class record as archives store it: schema (WORD), name length (WORD), ASCII name.
    void Store(CArchive& ar) const;
    // Reads a class record; nullptr when the named class is not registered.
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Registers a class by name; called by the IMPLEMENT_ macros during static construction.
void AfxClassInit(CRuntimeClass* pNewClass);

struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};

class CObject {
  public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext&) const {}

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    static CRuntimeClass classCObject;
    using ThisClass = CObject;
    static CRuntimeClass* GetThisClass() { return &classCObject; }

    // Objects are owned through pointers and never copied by accident.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

  protected:
    CObject() = default;
};

// The base of an object that is a plain value: CObject has nothing of its own to copy, so a class
// derived from this one copies member by member (a defaulted copy).
class CValueObject : public CObject {
  protected:
    CValueObject() = default;
    CValueObject(const CValueObject&) : CObject() {}
    CValueObject& operator=(const CValueObject&) { return *this; }
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)         \
  public:                                   \
    static CRuntimeClass class##class_name; \
    using ThisClass = class_name;           \
    static CRuntimeClass* GetThisClass() {  \
        return &class##class_name;          \
    }                                       \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name)  \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                           \
    constinit CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), wSchema, \
                                                             pfnNew, RUNTIME_CLASS(base_class_name)};  \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                               \
        return RUNTIME_CLASS(class_name);                                                              \
    }                                                                                                  \
    static const AFX_CLASSINIT afxInit##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, AFX_NO_SCHEMA, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() {                \
        return new class_name;                           \
    }                                                    \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, AFX_NO_SCHEMA, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                             \
    CObject* class_name::CreateObject() {                                                  \
        return new class_name;                                                             \
    }                                                                                      \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                 \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));          \
        return ar;                                                                         \
    }
