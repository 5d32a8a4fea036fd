// The drawing records of 95/4.5 documents as drawing holders of the record model: the 32-byte drawing
// attribute, the polygon record and the look of framed text boxes.
#pragma once

#include "platform/win/types.h"

class TLRecDrawAttr;
class TLRecDrawObj;
class TLRecTemplate;

// Pen, fill, shade and the attribute body from a 32-byte drawing attribute; with arrows also the two
// arrow-head records.
void ConvertDrawAttr95(TLRecDrawAttr& dst, const BYTE* att);
void ConvertDrawAttrArrows95(TLRecDrawObj& dst, const BYTE* att);
// The object body and points of a line, a rectangle (also the substitutes of other kinds), an
// ellipse and an arc, from the geometry of their drawing attribute (300 dpi).
void ConvertLine95(TLRecDrawObj& dst, const BYTE* att);
void ConvertRect95(TLRecDrawObj& dst, const BYTE* att);
void ConvertEllipse95(TLRecDrawObj& dst, const BYTE* att);
void ConvertArc95(TLRecDrawObj& dst, const BYTE* att);
// A pie between its start and end points inside the frame's rectangle (twips).
void ConvertPie95(TLRecDrawObj& dst, const BYTE* att, const RECT& frame);
// The attributes of a 21-byte polygon record (with arrows), then its points (300 dpi) in the frame's
// rectangle (twips).
void ConvertPolygonAttr95(TLRecDrawObj& dst, const BYTE* poly);
void ConvertPolygon95(TLRecDrawObj& dst, const BYTE* poly, const POINT* points, int count, const RECT& frame);
// The template look of a text frame from its 63-byte frame record.
void ConvertTemplateLook95(TLRecTemplate& dst, const BYTE* frame);
