// Bullets and numbering: a set of up to nine levels, each saying what text stands before a paragraph
// at that level (a character, or a number with a prefix and a suffix, optionally preceded by the
// numbers of the upper levels) and where the text of the paragraph begins. Documents keep a
// de-duplicated table of sets; styles may carry a set of their own.
#pragma once

#include "model/format/text_att.h"
#include "platform/afx/arrays.h"
#include "platform/afx/cstring.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CArchive;
class TLFontArray;

#define BULLET_MAX_LEVELS 9
// Buffers for bullet texts; longer texts are cut at a character boundary.
#define BULLET_TEXT_SIZE 256

// Item styles besides the number schemes 0..15.
enum TLBulletStyle {
    BULLET_STYLE_NONE = 128,     // no number text
    BULLET_STYLE_CHAR = 127,     // the item's character code
    BULLET_STYLE_PICTURE = 126,  // no text
};

class TLBulletItem {
  public:
    TLBulletItem();
    virtual ~TLBulletItem();
    TLBulletItem(const TLBulletItem&) = default;
    TLBulletItem& operator=(const TLBulletItem&) = default;

    // The texts are CP949.
    void Init(short numberPosition, short textIndent, WORD reserved, WORD code, BYTE style,
              BYTE continuesUpper, BYTE separator, BYTE reservedByte, const char* prefix, const char* suffix,
              const char* third);
    // Separator 1 (a space), everything else 0 or empty.
    void Reset();
    void Copy(const TLBulletItem& src) { *this = src; }
    BOOL IsEqual(const TLBulletItem& other) const;
    // The text of this level for number in CP949, NUL-terminated in cbOut bytes; its length.
    int MakeLevelString(char* out, int cbOut, int number, BOOL withPrefix, BOOL withSuffix) const;
    virtual void Serialize(CArchive& ar);

    short m_nNumberPosition;  // twips from the paragraph's left edge
    short m_nTextIndent;
    WORD m_wReserved;
    WORD m_wCode;  // CP949; a two-byte character has its lead byte high
    BYTE m_byStyle;
    BYTE m_byContinuesUpper;
    BYTE m_bySeparator;  // 1 a space after the bullet text, 0 a tab
    BYTE m_byReserved;
    CString m_strPrefix;
    CString m_strSuffix;
    CString m_strThird;
};

class TLBullet : public CObject {
    DECLARE_SERIAL(TLBullet)
  public:
    TLBullet();
    ~TLBullet() override;
    TLBullet(const TLBullet&) = delete;
    TLBullet& operator=(const TLBullet&) = delete;

    // No levels, header fields and mask 0, default attribute, no faces.
    void Reset();
    // Takes the item; at nine levels it is refused (and deleted). Returns the level count.
    int AddLevel(TLBulletItem* item);
    void Copy(const TLBullet& src);
    BOOL IsEqual(const TLBullet& other) const;
    void ApplyToTextAtt(TLFontArray* fonts, TLTextAtt* out) const;
    int GetChainStartLevel(int level) const;
    // The whole bullet text of a paragraph at level; counters[i] is the number of level i.
    int MakeItemString(char* out, int cbOut, int level, const int* counters, BOOL withPrefix,
                       BOOL withSuffix) const;
    BOOL IsSimpleBullet() const;
    int GetStoredSize() const;
    int GetLevelCount() const { return m_byLevelCount; }
    TLBulletItem* GetItem(int level) const {
        return level >= 0 && level < BULLET_MAX_LEVELS ? m_pItems[level] : nullptr;
    }
    // One of the built-in sets (1..6 symbol bullets, 11..22 numberings); other kinds leave it reset.
    void SetBuiltIn(int kind);
    void Serialize(CArchive& ar) override;

    BYTE m_byHeader1;
    BYTE m_byLevelCount;
    BYTE m_byKind;
    BYTE m_byHeader4;
    DWORD m_dwReserved;
    DWORD m_dwMask;  // which fields of m_textAtt apply; bits 0 and 1 select the face names
    TLTextAtt m_textAtt;
    CString m_strHanFace;
    CString m_strLatFace;

  private:
    void DeleteItems();

    TLBulletItem* m_pItems[BULLET_MAX_LEVELS];
};

class TLBulletArray : public CObArray {
    DECLARE_SERIAL(TLBulletArray)
  public:
    TLBulletArray();
    ~TLBulletArray() override;

    TLBullet* GetBullet(INT_PTR index) const {
        return index >= 0 && index < GetSize() ? static_cast<TLBullet*>(GetAt(index)) : nullptr;
    }
    void DeleteAll();
    // Index of an equal set, appending a copy when there is none.
    WORD FindOrAdd(const TLBullet* set);
    TLBullet* GetCurrentNumbering();
    void AddDefaultBullets();
    void AddDefaultNumberings();
    int GetStoredSize() const;
    // Writes the six symbol bullets and the last one used to the profile section "Edit config".
    void SaveUserBullets() const;
    void Serialize(CArchive& ar) override;

    int m_nLastHit;
    int m_nLastUsedBullet;  // 0..5
    int m_nCurrentNumbering;
};
