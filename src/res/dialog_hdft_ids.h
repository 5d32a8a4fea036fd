// Control identifiers of the header and footer sheet's two pages (236 and 237).
#pragma once

// Both pages: the target radios.
#define IDC_HDFT_HEADER 531
#define IDC_HDFT_FOOTER 532
#define IDC_HDFT_BOTH 533

// The apply page.
#define IDC_HDFT_FROM_SPIN 457
#define IDC_HDFT_TO_SPIN 458
#define IDC_HDFT_FROM 527
#define IDC_HDFT_TO 528
#define IDC_HDFT_CURRENT 534
#define IDC_HDFT_ALL 535
#define IDC_HDFT_RANGE 536
#define IDC_HDFT_LEFT 581
#define IDC_HDFT_RIGHT 582
#define IDC_HDFT_DELETE 2419

// The option page.
#define IDC_HDFT_EDGE_LABEL 385
#define IDC_HDFT_LENGTH_LABEL 386
#define IDC_HDFT_LINE 453
#define IDC_HDFT_EDGE 463
#define IDC_HDFT_LENGTH 464
#define IDC_HDFT_BODY 465
#define IDC_HDFT_SEPARATOR 581
#define IDC_HDFT_COLUMN_WIDTH 582
