// Control ids of the page dialogs: copy (243), paste (244), delete (214), master page (235),
// multi-page view (264) and print progress (242). The page dialogs share their page fields.
#pragma once

// Page fields and their up-down controls.
#define IDC_PAGE_FROM_SPIN 457
#define IDC_PAGE_TO_SPIN 458
#define IDC_PAGE_FROM 527
#define IDC_PAGE_TO 528
// The paste dialog's given page and the multi-page dialog's number of pages use the first pair.
#define IDC_PAGE_GIVEN IDC_PAGE_FROM
#define IDC_PAGE_GIVEN_SPIN IDC_PAGE_FROM_SPIN
#define IDC_MULTI_PAGE_COUNT IDC_PAGE_FROM
#define IDC_MULTI_PAGE_SPIN IDC_PAGE_FROM_SPIN

// Scope radios (copy, master page): the current page, all pages, a range.
#define IDC_PAGE_SCOPE_CURRENT 531
#define IDC_PAGE_SCOPE_ALL 532
#define IDC_PAGE_SCOPE_RANGE 533

// Paste positions: before or after the current page, before or after the given page.
#define IDC_PASTE_BEFORE_CURRENT 531
#define IDC_PASTE_AFTER_CURRENT 532
#define IDC_PASTE_BEFORE_GIVEN 533
#define IDC_PASTE_AFTER_GIVEN 534

// Master page: the masters of left-hand and right-hand pages, the sides, no master.
#define IDC_MASTER_LEFT_SPIN 459
#define IDC_MASTER_RIGHT_SPIN 460
#define IDC_MASTER_LEFT 529
#define IDC_MASTER_RIGHT 530
#define IDC_MASTER_LEFT_SIDE 581
#define IDC_MASTER_RIGHT_SIDE 582
#define IDC_MASTER_NONE 2420

// Print progress.
#define IDC_PRINT_TEXT 386
#define IDC_PRINT_PROGRESS 612
