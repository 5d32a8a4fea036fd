/*
 * Defines the one table of layout services that callers share.
 */
#include "model/document/layout_services.h"

TLLayoutServices g_LayoutServices;
