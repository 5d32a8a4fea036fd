/*
 * Dispatches commands, updates and notifications through linked static message maps. OnCmdMsg
 * turns the code into a message and code pair, FindMessageEntry looks it up starting from the map
 * of the object's own class, and the entry's thunk calls the handler. The map of CCmdTarget is
 * empty and has no base, which ends the walk.
 */
#include "platform/afx/cmd_target.h"

#include "platform/afx/cmd_ui.h"
#include "platform/afx/win_app.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode,
                                                     UINT nID) {
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        // A null pfn marks the end of a map. Id ranges include both ends, and the first match
        // wins, so a derived class's entry hides its base's.
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn; ++e)
            if (e->nMessage == nMessage && e->nCode == nCode && e->nID <= nID && nID <= e->nLastID) return e;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Notifications carry WM_NOTIFY in the high word of their code; commands, control
    // notifications and updates are WM_COMMAND entries.
    UINT nMsg = WM_COMMAND;
    UINT nEntryCode = UINT(nCode);
    // The update code is compared whole, before its high word could be taken for a message.
    // Otherwise 0x004EFFFE, for example, splits into WM_NOTIFY (0x4E) and code 0xFFFE, the 16-bit
    // form ON_NOTIFY stores.
    if (nEntryCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(nEntryCode) ? HIWORD(nEntryCode) : WM_COMMAND;
        nEntryCode = LOWORD(nEntryCode);
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), nMsg, nEntryCode, nID);
    if (!e) return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    AFX_MSGCALL call{nID, 0, 0, pExtra, 0};
    if (UINT(nCode) == CN_UPDATE_COMMAND_UI) {
        // A handler may pass the update on to the next target in the route.
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared before the call so that only this handler's choice counts, and again afterwards
        // so that the next target starts fresh.
        pCmdUI->m_bContinueRouting = FALSE;
        e->pfn(this, call);
        BOOL bHandled = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE;
        return bHandled;
    }
    // A handler found counts as having taken the command; a notification's result travels through
    // the AFX_NOTIFY in pExtra, not through call.lResult.
    e->pfn(this, call);
    return TRUE;
}

void CCmdTarget::BeginWaitCursor() {
    AfxDoWaitCursor(1);
}
void CCmdTarget::EndWaitCursor() {
    AfxDoWaitCursor(-1);
}
void CCmdTarget::RestoreWaitCursor() {
    AfxDoWaitCursor(0);
}
