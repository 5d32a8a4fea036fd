// Copies of the content objects that frames own besides text: drawing objects, connectors, text
// art, shape objects and table parts. The drawing, shape and table code give their classes copy
// operations of their own; these make a copy of the class the source really is. They live with the
// tables, which see every content class; the model's deep copies reach them through the object
// services.
#pragma once

#include "model/base/separator_line.h"
#include "platform/win/types.h"

class CObject;
class CTalDoc;
class TLClipData;
class TLDrawLine;
class TLDrawObj;
class TLFrame;
class TLTemplate;

// A new object of the source's own class holding its values; the connector fields of a connector
// only when bLinkerFields (otherwise those of a new connector). nullptr for nullptr.
TLDrawObj* CopyDrawContent(const TLDrawObj* src, BOOL bLinkerFields);
// A new shape object of the source's family holding its values.
TLTemplate* CopyShapeObject(const TLTemplate* src);
// The table part of source, for copy (table_copy.cpp). Cell frames are cloned with the document and context
// when doc is given, else copied keeping their ids.
CObject* CopyTableContent(CTalDoc* doc, TLFrame* copy, TLFrame* source, TLClipData* context);
// The content of a drawing frame, by the object the source really holds; none when it has none.
void CopyDrawingContent(TLFrame* copy, TLFrame* source, BOOL bLinkerFields);
// A copy of a page area's separator line; nullptr when the copy is not a line.
TLSeparatorLine CopySeparatorLine(const TLDrawLine& line);
