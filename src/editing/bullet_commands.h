// The bullet of a paragraph, as typing, deleting and the bullet commands ask for it, and where a
// line keeps it: its set (1 + the index in the document's bullet table, 0 none) and its number in
// the two stored layout values, its level in the high half of the layout flag byte.
#pragma once

#include "model/document/line.h"
#include "platform/win/types.h"

class CTalDoc;
class TLBullet;
class TLCaret;
class TLTalOp;
class TLUndoRecord;

// The bullet set or numbering of the paragraph whose first line is given; nullptr without one
// (no valid reference, or no bullet text after the leading marks).
TLBullet* GetLineBullet(CTalDoc* doc, TLLine* paraFirstLine);
// The line's referenced set, else the user's current numbering.
TLBullet* GetLineBulletOrUser(CTalDoc* doc, TLLine* line);
// Whether a bullet text character lies between the two positions of the flow.
BOOL RangeHasBulletText(TLLine* line, TLLine* endLine, WORD index, WORD endIndex);

// The later of two lines of one flow (a when b does not follow it).
TLLine* LaterLine(TLLine* a, TLLine* b);
// The first line of the selection's first paragraph and the line of its end, in text order.
void SelectedParagraphSpan(TLCaret* caret, TLLine** first, TLLine** end);
// The paragraphs a command of the context's caret covers: the caret's, or the selection's. FALSE
// without a document or a caret in text.
BOOL CaretParagraphSpan(TLTalOp* op, TLLine** first, TLLine** end);
// The changed paragraphs laid out again as one bulk edit; then the change's record goes into the
// undo history under code. Without one (bullet text is written unrecorded) the history is cleared.
void FinishBulletEdit(TLTalOp* op, TLLine* first, TLLine* last, int code = 0, TLUndoRecord* record = nullptr);

// Item fields of a level, of level 0 when the level has no item; 0 for a negative level or a set
// without items.
int BulletSeparatorFlag(const TLBullet* bullet, int level);
int BulletTextPos(const TLBullet* bullet, int level);
int BulletPos(const TLBullet* bullet, int level);

#define BULLET_MAX_LEVEL 8

// A stored level above 8 counts as 0.
inline int LineBulletLevel(const TLLine* line) {
    const int level = line->m_byFlags[2] >> 4;
    return level > BULLET_MAX_LEVEL ? 0 : level;
}
inline void SetLineBulletLevel(TLLine* line, int level) {
    line->m_byFlags[2] = BYTE((line->m_byFlags[2] & 0x0F) | (level << 4));
}
inline WORD LineBulletRef(const TLLine* line) {
    return line->m_nLayout[0];
}
inline WORD LineBulletNumber(const TLLine* line) {
    return line->m_nLayout[1];
}
inline void SetLineBulletRef(TLLine* line, WORD ref) {
    line->m_nLayout[0] = ref;
}
inline void SetLineBulletNumber(TLLine* line, WORD number) {
    line->m_nLayout[1] = number;
}
