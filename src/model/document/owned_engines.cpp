// The engines a document owns from the folders above the model, deleted through the object services.
#include "model/base/object_services.h"
#include "model/document/document.h"

void TLUndoManagerDeleter::operator()(TLUndoManager* manager) const {
    g_ObjectServices.DeleteUndoManager(manager);
}

void TLTableOPDeleter::operator()(TLTableOP* op) const {
    g_ObjectServices.DeleteTableOp(op);
}
