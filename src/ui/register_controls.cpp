#include "ui/register_controls.h"

#include "model/installed_fonts.h"
#include "model/screen_info.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/user.h"
#include "ui/dialog_hooks.h"
#include "ui/picker_button.h"

namespace {

// Each control class and the system class it is made from. Until the controls have procedures of
// their own, a window of one behaves as its system class does.
struct TLControlClass {
    LPCWSTR m_pszName;
    LPCWSTR m_pszBase;
};

constexpr TLControlClass kControlClasses[] = {
    {u"talfontcombo", WC_COMBOBOXW},
    {u"talfontsize", WC_COMBOBOXW},
    {u"talnum", WC_EDITW},
};

// The base class's attributes and procedure under the new name; a class already there stays.
BOOL RegisterSuperclass(HINSTANCE hInstance, const TLControlClass& control) {
    WNDCLASSW wc{};
    if (!::GetClassInfoW(nullptr, control.m_pszBase, &wc)) return FALSE;
    wc.hInstance = hInstance;
    wc.lpszClassName = control.m_pszName;
    wc.lpszMenuName = nullptr;
    return AfxRegisterClass(&wc);
}

}  // namespace

void RegisterTalControls(HINSTANCE hInstance) {
    for (const TLControlClass& control : kControlClasses) RegisterSuperclass(hInstance, control);
    RegisterPickerButtonClasses(hInstance);
}

// The screen record is completed here because its controls and dialogs are: the record lives in the
// model, which cannot reach them.
void TLScreenInfo::SetInstance(HINSTANCE hInstance) {
    m_hInstance = hInstance;
    InitInstalledFonts();
    RegisterTalControls(hInstance);
    InstallDialogHooks();
}
