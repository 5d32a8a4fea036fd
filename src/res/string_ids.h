// Identifiers of the string table.
#pragma once

#define IDS_APP_NAME 1
#define IDS_ERR_READ_CHARNODES 2057
#define IDS_ERR_READ_LINE 2081
#define IDS_ERR_READ_LINELIST 2082
#define IDS_UNEXPECTED_ERROR 2387
