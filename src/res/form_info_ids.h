// Control ids of the manuscript, letter and grid form dialog (template 429).
#pragma once

#define IDC_FI_PREVIEW 302
#define IDC_FI_WIDTH 398
#define IDC_FI_HEIGHT 399
#define IDC_FI_MARGIN_TOP 404
#define IDC_FI_MARGIN_BOTTOM 405
#define IDC_FI_MARGIN_LEFT 406
#define IDC_FI_MARGIN_RIGHT 407
#define IDC_FI_PAGE_NUMBER 410
#define IDC_FI_PAPER 424
// Kind radios in kind order: 200, 400, 600, 1000 characters, letter, grid, user-defined.
#define IDC_FI_KIND_FIRST 1313
#define IDC_FI_KIND_USER 1319
#define IDC_FI_COVER 1322
#define IDC_FI_NOTE_AREA 1323
#define IDC_FI_ROW_GAPS 1324
#define IDC_FI_INDENT 1325
#define IDC_FI_SHOW 1326
#define IDC_FI_PRINT 1327
#define IDC_FI_COLUMNS 1328
#define IDC_FI_ROWS 1329
#define IDC_FI_GAP 1330
#define IDC_FI_LANDSCAPE 1331
#define IDC_FI_PORTRAIT 1332
#define IDC_FI_NOTE_HEIGHT 1333
#define IDC_FI_OUTLINE 1434
#define IDC_FI_INNER 1435
// Spins beside the fields.
#define IDC_FI_COLUMNS_SPIN 1340
#define IDC_FI_ROWS_SPIN 1341
#define IDC_FI_GAP_SPIN 1342
#define IDC_FI_NOTE_HEIGHT_SPIN 1343
#define IDC_FI_WIDTH_SPIN 1344
#define IDC_FI_HEIGHT_SPIN 1345
#define IDC_FI_MARGIN_TOP_SPIN 1346
#define IDC_FI_MARGIN_BOTTOM_SPIN 1347
#define IDC_FI_MARGIN_LEFT_SPIN 1348
#define IDC_FI_MARGIN_RIGHT_SPIN 1349
