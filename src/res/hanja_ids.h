// Control ids of the Hanja selection dialog (template "HANJADIALOG").
#pragma once

#define IDC_HANJA_PREVIEW 631
#define IDC_HANJA_GRID 30102
