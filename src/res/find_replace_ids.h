// Control ids of the find and replace dialog (template 208).
#pragma once

#define IDC_FR_MATCH_CASE 339
#define IDC_FR_WHOLE_WORD 340
#define IDC_FR_ATTRIBUTES 341
#define IDC_FR_UP 342
#define IDC_FR_DOWN 343
#define IDC_FR_WHOLE_DOC 344
#define IDC_FR_FIND 345
#define IDC_FR_REPLACE 346
#define IDC_FR_REPLACE_ALL 347
#define IDC_FR_STOP 350
#define IDC_FR_FIND_ATTR 351
#define IDC_FR_REPLACE_ATTR 352
#define IDC_FR_SEARCH 353
#define IDC_FR_REPLACE_TEXT 354
