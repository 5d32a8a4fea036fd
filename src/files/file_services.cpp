/*
 * Defines the one global service table that the document code shares.
 */
#include "files/file_services.h"

TLFileServices g_FileServices;
