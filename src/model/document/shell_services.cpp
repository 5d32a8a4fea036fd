/*
 * Defines the one shared table of shell services.
 */
#include "model/document/shell_services.h"

TLShellServices g_ShellServices;
