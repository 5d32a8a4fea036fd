/*
 * Defines the one shared instance; its services start with no function installed.
 */
#include "model/base/object_services.h"

TLObjectServices g_ObjectServices;
