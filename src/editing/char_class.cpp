#include "editing/char_class.h"

#include "model/char_node.h"

BOOL IsTextCharNode(const TLCharNode* node) {
    if (!node) return FALSE;
    if (node->kind == NODE_CHAR || node->kind == NODE_CHAR7) return TRUE;
    return node->kind == NODE_FIELD && (node->flags & FIELD_TEXT) && !(node->flags & FIELD_INLINE);
}
