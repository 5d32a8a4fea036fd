#include <vector>

#include "editing/clip_remap.h"
#include "model/context/clip_data.h"
#include "model/document/document.h"
#include "model/format/style_att.h"
#include "model/format/style_att_array.h"

namespace {

struct ChainStyle {
    const TLStyleAtt* source;
    WORD targetId;
};

// The target id a clip style id stands for once the chain is in: a member of the chain, or a style
// of the target found by name. 0 for an id the chain and the target do not know.
WORD TargetIdOf(const std::vector<ChainStyle>& chain, const TLStyleAttArray* clipStyles,
                const TLStyleAttArray* target, WORD clipId) {
    for (const ChainStyle& member : chain)
        if (member.source->m_wId == clipId) return member.targetId;
    const TLStyleAtt* style = clipId ? clipStyles->FindById(clipId) : nullptr;
    const TLStyleAtt* found = style ? target->FindByName(style->m_strName) : nullptr;
    return found ? found->m_wId : 0;
}

}  // namespace

WORD TranslateClipStyle(const TLClipData* clip, CTalDoc* doc, WORD styleId) {
    const TLStyleAttArray* clipStyles = clip->m_pStyles;
    TLStyleAttArray* target = doc->m_pStyleAttArray.get();
    const TLStyleAtt* style = clipStyles && styleId ? clipStyles->FindById(styleId) : nullptr;
    if (!style || !target) return 0;
    if (const TLStyleAtt* found = target->FindByName(style->m_strName)) return found->m_wId;

    // The chain of next styles that the target lacks, from the style itself. It ends at a style
    // the target has, at id 0, at an id the clip does not know, or where it comes back to a style
    // already in it (a cycle, also one that does not pass through the style itself).
    std::vector<ChainStyle> chain{{style, 0}};
    for (WORD next = style->m_wNextStyle; next;) {
        const TLStyleAtt* member = clipStyles->FindById(next);
        if (!member || target->FindByName(member->m_strName)) break;
        bool seen = false;
        for (const ChainStyle& c : chain) seen = seen || c.source == member;
        if (seen) break;
        chain.push_back({member, 0});
        next = member->m_wNextStyle;
    }

    // The followers first, then the style itself, marked as used; the links are set once every
    // member has its id.
    for (size_t i = 1; i <= chain.size(); ++i) {
        ChainStyle& member = chain[i % chain.size()];
        TLStyleAtt copy;
        copy.Copy(*member.source);
        copy.m_wNextStyle = 0;
        if (member.source == style) copy.m_byStyleFlags |= STYLE_USED;
        member.targetId = target->AddStyle(&copy, TRUE);
    }
    for (const ChainStyle& member : chain) {
        TLStyleAtt* added = member.targetId ? target->FindById(member.targetId) : nullptr;
        if (!added) continue;
        WORD next = TargetIdOf(chain, clipStyles, target, member.source->m_wNextStyle);
        added->m_wNextStyle = next == added->m_wId ? 0 : next;
    }
    return chain[0].targetId;
}
