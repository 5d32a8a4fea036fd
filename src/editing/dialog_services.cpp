/*
 * Defines the single service table through which editing reaches its dialogs.
 */
#include "editing/dialog_services.h"

TLDialogServices g_DialogServices;
