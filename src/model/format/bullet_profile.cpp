// The symbol bullets in the user profile. Nothing reads them back; they are written at start-up.
#include "model/format/bullet.h"
#include "platform/afx/win_app.h"

namespace {

const LPCWSTR kSection = u"Edit config";
const int kSymbolBullets = 6;

// The character of a set: the code of its level-0 item, 0 without one.
WORD BulletCode(const TLBullet* set) {
    if (!set || set->GetLevelCount() == 0) return 0;
    const TLBulletItem* item = set->GetItem(0);
    return item ? item->m_wCode : 0;
}

}  // namespace

void TLBulletArray::SaveUserBullets() const {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    app->WriteProfileInt(kSection, u"강조점 입력", m_nLastUsedBullet);
    BYTE data[2 * kSymbolBullets] = {};
    for (int i = 0; i < kSymbolBullets; ++i) {
        // A table with fewer sets writes the missing ones as empty bullets.
        const TLBullet* set = GetBullet(i);
        WORD code = BulletCode(set);
        const bool twoByte = code > 0xFF;
        CString face = set ? (twoByte ? set->m_strHanFace : set->m_strLatFace) : CString();
        if (face.IsEmpty()) face = u"바탕";
        CString entry;
        entry.Format(u"BulletFont%d", i + 1);
        app->WriteProfileString(kSection, entry, face);
        // Two-byte characters in text order, lead byte first; one-byte ones padded with 0.
        data[2 * i] = twoByte ? HIBYTE(code) : LOBYTE(code);
        data[2 * i + 1] = twoByte ? LOBYTE(code) : 0;
    }
    app->WriteProfileBinary(kSection, u"Bullet_data", data, sizeof(data));
}
