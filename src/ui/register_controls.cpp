#include "ui/register_controls.h"

#include "model/context/screen_info.h"
#include "model/format/installed_fonts.h"
#include "ui/dialog_hooks.h"
#include "ui/font_combo.h"
#include "ui/num_edit.h"
#include "ui/picker_button.h"

void RegisterTalControls(HINSTANCE hInstance) {
    RegisterNumEditClass(hInstance);
    RegisterFontComboClass(hInstance);
    RegisterFontSizeClass(hInstance);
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
