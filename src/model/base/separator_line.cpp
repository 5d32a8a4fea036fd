/*
 * Routes unique_ptr's deletion to the installed service, since TLDrawLine is incomplete here.
 */
#include "model/base/separator_line.h"

#include "model/base/object_services.h"

void TLDrawLineDeleter::operator()(TLDrawLine* line) const {
    g_ObjectServices.DeleteSeparatorLine(line);
}
