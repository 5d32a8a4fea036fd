// A style: a named bundle of a character and a paragraph attribute, each with a mask of the fields
// the style sets, two face names, links to other styles and an optional bullet set.
#pragma once

#include "model/format/para_att.h"
#include "model/format/text_att.h"
#include "platform/afx/cstring.h"
#include "platform/afx/object.h"
#include "platform/afx/spare_blocks.h"

class CArchive;
class TLBullet;

// m_byStyleFlags.
enum TLStyleFlag {
    STYLE_BASE = 0x01,  // the base style, and every style read from a style sheet
    STYLE_USED = 0x02,  // used in the document, stored with it
    STYLE_KEEP = 0x04,  // stored with the document
};

class TLStyleAtt : public CObject {
    DECLARE_SERIAL(TLStyleAtt)
  public:
    TLStyleAtt();
    ~TLStyleAtt() override;
    // A document makes its few dozen default styles as the one before it drops its own: freed
    // styles are kept for the next ones.
    DECLARE_SPARE_BLOCKS(TLStyleAtt)

    // Everything but the paragraph attribute back to a new style's values.
    void SetDefault();
    void Copy(const TLStyleAtt& src);
    BOOL IsSameName(const TLStyleAtt& other) const { return m_strName == other.m_strName; }
    // The style's record, then its bullet set when it has one.
    void Serialize(CArchive& ar) override;

    BYTE m_byStyleFlags;
    WORD m_wId;
    CString m_strName;
    signed char m_byKind;
    CString m_strHanFace;
    CString m_strLatFace;
    TLTextAtt m_textAtt;
    DWORD m_dwTextMask;
    TLParaAtt m_paraAtt;
    DWORD m_dwParaMask;
    short m_nCharSpace;
    short m_nWordSpace;
    WORD m_wNextStyle;  // never the style's own id
    WORD m_wLinkStyle;
    WORD m_wStyleRes;
    TLBullet* m_pBullet;
    BYTE m_byBulletOpt;
};

extern const WCHAR g_szBaseStyleName[];
