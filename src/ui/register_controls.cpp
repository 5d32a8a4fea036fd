/*
 * Registers the program's own control classes in one call, with the same instance handle for each.
 */
#include "ui/register_controls.h"

#include "ui/font_combo.h"
#include "ui/num_edit.h"
#include "ui/picker_button.h"

void RegisterTalControls(HINSTANCE hInstance) {
    RegisterNumEditClass(hInstance);
    RegisterFontComboClass(hInstance);
    RegisterFontSizeClass(hInstance);
    RegisterPickerButtonClasses(hInstance);
}
