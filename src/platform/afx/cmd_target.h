// CCmdTarget: objects that receive commands through static message maps. Each map entry holds a
// small thunk that unpacks the message and calls the handler with its own signature, so a handler
// of the wrong type is a compile error rather than a cast.
#pragma once

#include "platform/afx/afx_ids.h"
#include "platform/afx/geometry.h"
#include "platform/afx/object.h"
#include "platform/win/user_defs.h"

class CCmdTarget;
class CCmdUI;

// What a thunk receives and returns.
struct AFX_MSGCALL {
    UINT nID;
    WPARAM wParam;
    LPARAM lParam;
    void* pExtra;  // CCmdUI* for updates, AFX_NOTIFY* for notifications
    LRESULT lResult;
};

struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

using AFX_PMSGTHUNK = void (*)(CCmdTarget*, AFX_MSGCALL&);

// nMessage is WM_COMMAND for commands and their updates (nCode CN_COMMAND / CN_UPDATE_COMMAND_UI),
// WM_NOTIFY for notifications (nCode the notification), else the window message itself.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg when it is only asked whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
  public:
    CCmdTarget() = default;

    // Routes a command (nCode CN_COMMAND), its update (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) or
    // a notification (nCode MAKELONG(code, WM_NOTIFY), pExtra an AFX_NOTIFY) to this object's map; TRUE when
    // a handler took it. With pHandlerInfo a command is not run, only looked up.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The first entry for the message, code and id, walking from this class to its bases.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode,
                                                    UINT nID);

  protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define afx_msg

#define DECLARE_MESSAGE_MAP()                     \
  protected:                                      \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) BEGIN_MESSAGE_MAP_THEN(theClass, baseClass::GetThisMessageMap)

// A class whose map is long keeps it in parts, each in a file of its own: the class's map names its
// first part instead of the base class (BEGIN_MESSAGE_MAP_THEN), each part names the next one, and the
// last part names the base class's map. An entry of an earlier part wins over a later one.
#define BEGIN_MESSAGE_MAP_THEN(theClass, nextMap)                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const {             \
        return GetThisMessageMap();                                 \
    }                                                               \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {               \
        using ThisClass [[maybe_unused]] = theClass;                \
        static const AFX_MSGMAP* (*const _pfnNextMap)() = &nextMap; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define DECLARE_MESSAGE_MAP_PART(partName) static const AFX_MSGMAP* partName();
#define BEGIN_MESSAGE_MAP_PART(theClass, partName, nextMap)         \
    const AFX_MSGMAP* theClass::partName() {                        \
        using ThisClass [[maybe_unused]] = theClass;                \
        static const AFX_MSGMAP* (*const _pfnNextMap)() = &nextMap; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                    \
    { 0, 0, 0, 0, nullptr }                                                  \
    }                                                                        \
    ;                                                                        \
    static const AFX_MSGMAP messageMap = {_pfnNextMap, &_messageEntries[0]}; \
    return &messageMap;                                                      \
    }

#define AFX_THUNK(body)                                                       \
    [](CCmdTarget* pTarget, AFX_MSGCALL& call) {                              \
        [[maybe_unused]] ThisClass* pThis = static_cast<ThisClass*>(pTarget); \
        (void)call;                                                           \
        body;                                                                 \
    }

// Commands: void Handler(); ranges: void Handler(UINT nID); updates: void Handler(CCmdUI*).
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AFX_THUNK((pThis->*(memberFxn))())},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AFX_THUNK((pThis->*(memberFxn))(call.nID))},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                    \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), \
     AFX_THUNK((pThis->*(memberFxn))(static_cast<CCmdUI*>(call.pExtra)))},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)          \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), \
     AFX_THUNK((pThis->*(memberFxn))(static_cast<CCmdUI*>(call.pExtra)))},
// void Handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                             \
    {                                                                              \
        WM_NOTIFY, (UINT)(WORD)(code), (UINT)(id), (UINT)(id),                     \
            AFX_THUNK(AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra); \
                      (pThis->*(memberFxn))(pNotify->pNMHDR, pNotify->pResult))    \
    }                                                                              \
    ,
// LRESULT Handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, AFX_THUNK(call.lResult = (pThis->*(memberFxn))(call.wParam, call.lParam))},
