// Control identifiers of the paragraph format dialog (223).
#pragma once

// Alignment radios in the order of the alignment values 0..5.
#define IDC_PARA_LEFT 315
#define IDC_PARA_RIGHT 316
#define IDC_PARA_CENTER 317
#define IDC_PARA_JUSTIFY 318
#define IDC_PARA_DISTRIBUTE 319
#define IDC_PARA_DISTRIBUTE_ALL 320
#define IDC_PARA_HAN_PROTECT 321
#define IDC_PARA_ENG_PROTECT 322

// Length edits and their spins.
#define IDC_PARA_CHAR_SPACE 323
#define IDC_PARA_WORD_SPACE 324
#define IDC_PARA_LINE_SPACE 325
#define IDC_PARA_SPACE_BEFORE 326
#define IDC_PARA_CHAR_SPACE_SPIN 327
#define IDC_PARA_WORD_SPACE_SPIN 328
#define IDC_PARA_LINE_SPACE_SPIN 329
#define IDC_PARA_SPACE_BEFORE_SPIN 330
#define IDC_PARA_INDENT 331
#define IDC_PARA_LEFT_MARGIN 332
#define IDC_PARA_RIGHT_MARGIN 333
#define IDC_PARA_INDENT_SPIN 334
#define IDC_PARA_LEFT_MARGIN_SPIN 335
#define IDC_PARA_RIGHT_MARGIN_SPIN 336
#define IDC_PARA_SPACE_AFTER 337
#define IDC_PARA_SPACE_AFTER_SPIN 338

#define IDC_PARA_PREVIEW 604
#define IDC_PARA_BASELINE 605

// Posted to itself to redraw the preview once the queue holds no other command.
#define IDC_PARA_REFRESH 1001
