/*
 * Supplies the automation object's class factory and the application lock each object takes when
 * constructed and releases when destroyed.
 */
#include "shell/basic_automation.h"

IMPLEMENT_DYNCREATE(TLBasic, CCmdTarget)

namespace {

constexpr CLSID kBasicClassId = {
    0x0694E141, 0x0D41, 0x11D0, {0x8B, 0x4A, 0x00, 0x00, 0xF0, 0x61, 0x04, 0x74}};

}  // namespace

COleObjectFactory g_BasicFactory(kBasicClassId, RUNTIME_CLASS(TLBasic), FALSE, u"Tal.Basic");

TLBasic::TLBasic() {
    AfxOleLockApp();
}

TLBasic::~TLBasic() {
    AfxOleUnlockApp();
}
