// The bullet commands as typing reaches them. Paragraphs carry no bullets yet: there is none to
// find, to carry on or to change the level of, so Tab and Backspace stay plain keys.
#include "editing/bullet_commands.h"

#include "model/tal_op.h"

TLBullet* GetLineBullet(CTalDoc*, TLLine*) {
    return nullptr;
}

int TLTalOp::ApplySymbolBullet(TLBullet*, BOOL, BOOL) {
    return 0;
}

int TLTalOp::SetParagraphBullet(TLBullet*, WORD, BOOL) {
    return 0;
}

int TLTalOp::IncreaseBulletLevel(BOOL) {
    return 0;
}

int TLTalOp::DecreaseBulletLevel(BOOL) {
    return 0;
}
