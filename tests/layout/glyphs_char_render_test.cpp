#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "glyphs_fixture.h"
#include "model/base/face_classes.h"
#include "model/document/char_node_array.h"
#include "model/format/font_array.h"
#include "model/format/font_entry.h"
#include "model/format/installed_fonts.h"

namespace {

std::string Out(int x, int y, const char* text) {
    return "ExtTextOutW(" + std::to_string(x) + ", " + std::to_string(y) + ", 0x0, null, \"" + text + "\")";
}

TEST(GlyphsCharRender, ShadowIsOffsetByItsDistanceAndColourIsRestored) {
    // Distance 3 on a 50-pixel character: 8 percent, 4 pixels; light grey without the dark bit.
    GlyphsCanvas c;
    TLTextAtt att = MakeAtt(500, TS_SHADOW | 0x0300);
    TLCharNode node = CharNode('A');
    TE::DrawChar(&c.dc, &c.scale, 10, 100, 60, 0, &node, &att, 0);
    const int up = c.Leading();
    EXPECT_EQ(
        c.Take({"ExtTextOutW", "SetTextColor"}),
        (std::vector<std::string>{"SetTextColor(#000000)", Out(10, 50 - up, "A"), "SetTextColor(#c0c0c0)",
                                  Out(14, 54 - up, "A"), "SetTextColor(#000000)", Out(10, 50 - up, "A")}));

    // Dark shadow of distance 0: 2 percent.
    att.m_wStyle = TS_SHADOW | TS_SHADOWDARK;
    TE::DrawChar(&c.dc, &c.scale, 10, 100, 60, 0, &node, &att, 0);
    EXPECT_EQ(c.Take({"ExtTextOutW", "SetTextColor"}),
              (std::vector<std::string>{Out(10, 50 - up, "A"), "SetTextColor(#808080)", Out(11, 51 - up, "A"),
                                        "SetTextColor(#000000)", Out(10, 50 - up, "A")}));
}

TEST(GlyphsCharRender, OutlineFillsWithWhiteUnlessTheBackgroundIsOn) {
    for (BYTE backOn : {0, 1}) {
        GlyphsCanvas c;
        TLTextAtt att = MakeAtt(500, TS_OUTLINE);
        att.m_crBack = RGB(0, 128, 0);
        att.m_byBackOn = backOn;
        TLCharNode node = CharNode('B');
        TE::DrawChar(&c.dc, &c.scale, 20, 100, 50, 0, &node, &att, 0);
        const int up = c.Leading();
        std::string fill = backOn ? "SetTextColor(#008000)" : "SetTextColor(#ffffff)";
        EXPECT_EQ(
            c.Take({"ExtTextOutW", "SetTextColor"}),
            (std::vector<std::string>{"SetTextColor(#000000)", Out(20, 50 - up, "B"), Out(19, 49 - up, "B"),
                                      Out(19, 51 - up, "B"), Out(21, 49 - up, "B"), Out(21, 51 - up, "B"),
                                      fill, Out(20, 50 - up, "B"), "SetTextColor(#000000)"}))
            << int(backOn);
    }
}

TEST(GlyphsCharRender, ScriptPositionsFollowTheBaselineMode) {
    // s = 50 pixels, line height 80, line bottom at 150.
    struct Case {
        BYTE baseline;
        WORD script;
        int top;
    };
    const Case cases[] = {
        {0, 0, 100}, {0, 1, 100}, {0, 2, 126},  // bottom: the half-height superscript sits in the upper half
        {1, 0, 100}, {1, 1, 75},  {1, 2, 100},  // Latin baseline: superscript half its size higher
        {2, 0, 85},  {2, 1, 85},  {2, 2, 111},  // middle
        {3, 0, 70},  {3, 1, 70},  {3, 2, 96},   // top
    };
    for (const Case& k : cases) {
        GlyphsCanvas c;
        TLTextAtt att = MakeAtt(500, k.script);
        TLCharNode node = CharNode('x');
        TE::DrawChar(&c.dc, &c.scale, 5, 150, 80, 0, &node, &att, k.baseline);
        EXPECT_EQ(c.Take({"ExtTextOutW"}), std::vector<std::string>{Out(5, k.top - c.Leading(), "x")})
            << "baseline " << int(k.baseline) << " script " << k.script;
    }
}

// The glyph's cell stands above its characters by half the leading of its own font, whether that font
// was selected for the character, kept from the one before or selected again after a reset.
TEST(GlyphsCharRender, EachGlyphStandsByTheLeadingOfItsOwnFont) {
    GlyphsCanvas c;
    TLTextAtt small = MakeAtt(200), large = MakeAtt(900);
    TLTextAtt largeRed = large;
    largeRed.m_crText = RGB(255, 0, 0);
    TLCharNode node = CharNode('x');
    const struct {
        const TLTextAtt* att;
        bool reset;
    } steps[] = {{&small, false}, {&large, false}, {&largeRed, false}, {&small, false}, {&small, true}};
    int leadings[2] = {-1, -1};
    for (const auto& step : steps) {
        if (step.reset) TE::ResetDrawState();
        TE::DrawChar(&c.dc, &c.scale, 5, 150, 80, 0, &node, step.att, 0);
        const int size = step.att->m_wLatSize / 10;
        leadings[step.att == &small ? 0 : 1] = c.Leading();
        EXPECT_EQ(c.Take({"ExtTextOutW"}), std::vector<std::string>{Out(5, 150 - size - c.Leading(), "x")})
            << "size " << size;
    }
    EXPECT_NE(leadings[0], leadings[1]);
}

// A raised note reference in a subscript attribute is superscript and subscript at once: each mode
// applies the shift it has for either.
TEST(GlyphsCharRender, ARaisedNoteInASubscriptAttributeTakesBothShifts) {
    const TLCharNode ref{NODE_NOTE, NOTE_FOOTNOTE, 0, 1};
    struct Case {
        BYTE baseline;
        int top;
    };
    for (const Case& k : {Case{0, 126}, Case{1, 75}, Case{2, 111}, Case{3, 96}}) {
        GlyphsCanvas c;
        TLTextAtt att = MakeAtt(500, 0x0002);
        TLCharNode node = ref;
        TEGlyphRequest r;
        ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &node, &att, &r, false));
        ASSERT_EQ(r.m_nStyle & 0x0003, 0x0003);
        TE::DrawChar(&c.dc, &c.scale, 5, 150, 80, 0, &node, &att, k.baseline);
        EXPECT_EQ(c.Take({"ExtTextOutW"}), std::vector<std::string>{Out(5, k.top - c.Leading(), "<1>")})
            << "baseline " << int(k.baseline);
    }

    // Turned in vertical text, the subscript moves it left by half its size and one.
    GlyphsCanvas c;
    TLTextAtt att = MakeAtt(500, 0x0003);
    att.m_byDaySec = 0x80;
    TLCharNode letter = CharNode('A');
    TE::DrawCharVertical(&c.dc, &c.scale, 100, 20, 60, 0, &letter, &att, 0);
    EXPECT_EQ(c.Take({"ExtTextOutW"}), std::vector<std::string>{Out(124, 20, "A")});
}

TEST(GlyphsCharRender, RaiseMovesTheGlyphUp) {
    GlyphsCanvas c;
    TLTextAtt att = MakeAtt(500);
    att.m_nRaise = 100;  // 10 pixels
    TLCharNode node = CharNode('r');
    TE::DrawChar(&c.dc, &c.scale, 5, 150, 80, 0, &node, &att, 0);
    EXPECT_EQ(c.Take({"ExtTextOutW"}), std::vector<std::string>{Out(5, 90 - c.Leading(), "r")});
}

TEST(GlyphsCharRender, StateIsSetOnlyWhenItChangesAndAgainAfterAReset) {
    GlyphsCanvas c;
    TLTextAtt att = MakeAtt(500);
    TLCharNode a = CharNode('a'), b = CharNode('b');
    TE::DrawChar(&c.dc, &c.scale, 0, 100, 60, 0, &a, &att, 0);
    std::vector<std::string> first = c.Take({"SelectObject", "SetTextColor", "SetBkMode"});
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1], "SetTextColor(#000000)");
    EXPECT_EQ(first[2], "SetBkMode(1)");

    TE::DrawChar(&c.dc, &c.scale, 30, 100, 60, 0, &b, &att, 0);
    EXPECT_EQ(c.Take({"SelectObject", "SetTextColor", "SetBkMode"}), std::vector<std::string>{});

    // A new colour alone changes the colour only.
    TLTextAtt red = att;
    red.m_crText = RGB(255, 0, 0);
    TE::DrawChar(&c.dc, &c.scale, 60, 100, 60, 0, &a, &red, 0);
    EXPECT_EQ(c.Take({"SelectObject", "SetTextColor", "SetBkMode"}),
              std::vector<std::string>{"SetTextColor(#ff0000)"});

    TE::ResetDrawState();
    TE::DrawChar(&c.dc, &c.scale, 90, 100, 60, 0, &a, &red, 0);
    EXPECT_EQ(c.Take({"SelectObject", "SetTextColor", "SetBkMode"}).size(), 3u);
}

TEST(GlyphsCharRender, ReverseVideoSwapsTheColours) {
    GlyphsCanvas c;
    TLTextAtt att = MakeAtt(500, TS_REVERSE);
    TLCharNode node = CharNode('v');
    TEGlyphRequest r;
    ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &node, &att, &r, false));
    EXPECT_EQ(r.m_crText, 0xFFFFFFu);
    EXPECT_EQ(r.m_crBack, 0u);
}

TEST(GlyphsCharRender, MarksAreDrawnOnlyWhenShown) {
    GlyphsCanvas c;
    TLTextAtt att = MakeAtt(500);
    TLCharNode lf = CharNode(CODE_LINEEND), space = CharNode(CODE_SPACE), tab = CharNode(CODE_TAB);
    for (TLCharNode* node : {&lf, &space, &tab}) {
        TE::DrawChar(&c.dc, &c.scale, 0, 100, 60, 0, node, &att, 0);
        EXPECT_EQ(c.Take(), "");
    }

    TE::SetShowMarks(true);
    struct Case {
        BYTE flags;
        const char* color;
    };
    // Column breaks blue, page breaks red, plain paragraph ends black; never above 12 pixels.
    for (Case k :
         {Case{NODE_COLUMN_BREAK, "#0000ff"}, Case{NODE_PAGE_BREAK, "#ff0000"}, Case{0, "#000000"}}) {
        TLCharNode mark = CharNode(CODE_LINEEND, 0, NODE_CHAR, k.flags);
        TE::ResetDrawState();
        TE::DrawChar(&c.dc, &c.scale, 0, 100, 60, 0, &mark, &att, 0);
        std::vector<std::string> lines = c.Take({"SelectObject(font", "SetTextColor", "ExtTextOutW"});
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NE(lines[0].find(", -12, "), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], std::string("SetTextColor(") + k.color + ")");
        EXPECT_EQ(lines[2], Out(0, 88 - c.Leading(), "¶"));
    }

    TEGlyphRequest r;
    ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &space, &att, &r, true));
    EXPECT_STREQ(r.m_szText, "\xA1\xA4");
    EXPECT_EQ(r.m_nEscapement, 2700);
    EXPECT_EQ(r.m_nWidth, 50);
    ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &tab, &att, &r, true));
    EXPECT_STREQ(r.m_szText, "\xA1\xE9");
    EXPECT_EQ(r.m_nSize, 12);
}

// In vertical text the marks of paragraph ends and tabs turn with the characters when the attribute
// asks for turned characters; the space mark always lies turned.
TEST(GlyphsCharRender, VerticalMarksTurnWithTheCharacters) {
    GlyphsCanvas c;
    TE::SetShowMarks(true);
    struct Case {
        WORD code;
        BYTE daySec;
        int escapement;
    };
    const Case cases[] = {
        {CODE_LINEEND, 0x80, 2700}, {CODE_TAB, 0x80, 2700}, {CODE_SPACE, 0x80, 2700},
        {CODE_LINEEND, 0, 0},       {CODE_TAB, 0, 0},       {CODE_SPACE, 0, 2700},
    };
    for (const Case& k : cases) {
        TLTextAtt att = MakeAtt(500);
        att.m_byDaySec = k.daySec;
        TLCharNode node = CharNode(k.code);
        TEGlyphRequest r;
        ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &node, &att, &r, true));
        EXPECT_EQ(r.m_nEscapement, k.escapement) << "code " << k.code << " flags " << int(k.daySec);
    }
}

TEST(GlyphsCharRender, BookmarkMarksDrawNothing) {
    GlyphsCanvas c;
    TLTextAtt att = MakeAtt();
    TLCharNode marker = CharNode(0, 0, NODE_MARKER, 1);
    TE::DrawChar(&c.dc, &c.scale, 0, 100, 60, 0, &marker, &att, 0);
    EXPECT_EQ(c.Take(), "");
}

TEST(GlyphsCharRender, SubstitutedFacesOfSymbolsAndHanja) {
    GlyphsCanvas c;
    WORD brush =
        WORD(c.doc.m_pFontArray->Add(TLFontEntry::Make(u"보기체", FC_SUBST_SERIF | FC_BRUSH_SCRIPT)));
    WORD sansSubst = WORD(c.doc.m_pFontArray->Add(TLFontEntry::Make(u"보기체2", FC_SUBST_SANS)));
    // Hanja of a brush-script class face come from the brush-script face when it is installed, else
    // from the serif face like the other substituted characters.
    bool brushScript = FindBrushScriptFace() != nullptr;
    TLTextAtt att = MakeAtt();
    struct Case {
        WORD face;
        WORD code;
        int fontId;
        int special;
    };
    const Case cases[] = {
        {brush, 0xCAA1, brushScript ? FACECODE_BRUSH_SCRIPT : g_nSerifFaceIndex, brushScript},
        {brush, 0xA1E0, g_nSerifFaceIndex, 0},  // a symbol
        {sansSubst, 0xCAA1, g_nSansFaceIndex, 0},
        {sansSubst, 0xA1E0, g_nSansFaceIndex, 0},
        {sansSubst, 0xB0A1, sansSubst, 0},  // Hangul keeps its face
        {999, 0xCAA1, 999, 0},              // outside the table nothing is substituted
    };
    for (const Case& k : cases) {
        att.m_wHanFace = k.face;
        TLCharNode node = CharNode(k.code);
        TEGlyphRequest r;
        ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &node, &att, &r, false));
        EXPECT_EQ(r.m_nFontId, k.fontId) << k.face << " " << std::hex << k.code;
        EXPECT_EQ(r.m_bSpecial, k.special);
    }
}

TEST(GlyphsCharRender, SymbolRowsOfKsX1001) {
    struct Case {
        WORD code;
        BOOL symbol;
    };
    const Case cases[] = {{0xA1A1, FALSE}, {0xA1A2, TRUE}, {0xA3FF, TRUE},  {0xA400, FALSE}, {0xA4D4, FALSE},
                          {0xA4D5, TRUE},  {0xACF1, TRUE}, {0xACF2, FALSE}, {0xB0A1, FALSE}};
    for (const Case& k : cases) {
        TLCharNode node = CharNode(k.code);
        EXPECT_EQ(IsSymbolCharNode(&node), k.symbol) << std::hex << k.code;
    }
}

TEST(GlyphsCharRender, MissingFontsShowTheReplacementGlyph) {
    // Old-Hangul syllables (in range or numbers beyond the maps) and extended Hanja have no font
    // here: each shows 〓 in the attribute's Hangul face instead of nothing or a wrong Hanja.
    GlyphsCanvas c;
    TLTextAtt att = MakeAtt(500);
    TLCharNode oldHangul = CharNode(0, 0, NODE_CHAR7);
    oldHangul.value = 0x010203;
    TLCharNode beyond = CharNode(0, 0, NODE_CHAR7);
    beyond.value = 0xFFFFFF;
    TLCharNode extHanja = CharNode(0, 0, NODE_EXTCHAR, 2);
    extHanja.value = DWORD(0x2121) << 16;
    for (TLCharNode* node : {&oldHangul, &beyond, &extHanja}) {
        TE::ResetDrawState();
        TE::DrawChar(&c.dc, &c.scale, 0, 100, 60, 0, node, &att, 0);
        EXPECT_EQ(c.Take({"ExtTextOutW"}), std::vector<std::string>{Out(0, 50 - c.Leading(), "〓")});
    }
}

TEST(GlyphsCharRender, VerticalTextTurnsWhenAskedBracketsAlwaysFullStopsNever) {
    GlyphsCanvas c;
    TLTextAtt att = MakeAtt(500);
    TLCharNode letter = CharNode('A'), bracket = CharNode('('), stop = CharNode(0xA1A3),
               hangul = CharNode(0xB0A1);
    TEGlyphRequest r;
    ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &letter, &att, &r, true));
    EXPECT_EQ(r.m_nEscapement, 0);
    ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &bracket, &att, &r, true));
    EXPECT_EQ(r.m_nEscapement, 2700);
    att.m_byDaySec = 0x80;
    ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &letter, &att, &r, true));
    EXPECT_EQ(r.m_nEscapement, 2700);
    ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &hangul, &att, &r, true));
    EXPECT_EQ(r.m_nEscapement, 2700);
    ASSERT_TRUE(TE::BuildGlyphRequest(&c.scale, &stop, &att, &r, true));
    EXPECT_EQ(r.m_nEscapement, 0);

    // A turned glyph stands at x + s in mode 0 and its shadow falls to (-d, +d).
    att.m_wStyle = TS_SHADOW | 0x0300;
    TE::DrawCharVertical(&c.dc, &c.scale, 100, 20, 60, 0, &letter, &att, 0);
    std::vector<std::string> out = c.Take({"ExtTextOutW"});
    EXPECT_EQ(out, (std::vector<std::string>{Out(150, 20, "A"), Out(146, 24, "A"), Out(150, 20, "A")}));
    // Mode 3 puts it at the right edge of the line box.
    att.m_wStyle = 0;
    TE::DrawCharVertical(&c.dc, &c.scale, 100, 20, 60, 0, &letter, &att, 3);
    EXPECT_EQ(c.Take({"ExtTextOutW"}), std::vector<std::string>{Out(160, 20, "A")});
}

TEST(GlyphsCharRuns, CountAsciiRunStopsWhereTheRunMustEnd) {
    TLCharNodeArray nodes;
    for (int i = 0; i < 300; ++i) nodes.Add(CharNode(WORD('a' + i % 26)));
    // 300 letters are drawn as runs of 254 and 46.
    EXPECT_EQ(TE::CountAsciiRun(&nodes, 0, 300), 254);
    EXPECT_EQ(TE::CountAsciiRun(&nodes, 254, 46), 46);
    EXPECT_EQ(TE::CountAsciiRun(&nodes, 10, 5), 5);
    EXPECT_EQ(TE::CountAsciiRun(&nodes, 300, 10), 0);

    nodes[3] = CharNode(' ');
    nodes[6] = CharNode('q', 1);
    nodes[9] = CharNode(0xB0A1);
    nodes[12] = CharNode(0, 0, NODE_NOTE, 1);
    EXPECT_EQ(TE::CountAsciiRun(&nodes, 0, 300), 3);   // a space ends it
    EXPECT_EQ(TE::CountAsciiRun(&nodes, 4, 300), 2);   // another attribute
    EXPECT_EQ(TE::CountAsciiRun(&nodes, 7, 300), 2);   // a double-byte character
    EXPECT_EQ(TE::CountAsciiRun(&nodes, 10, 300), 2);  // a note reference
}

TEST(GlyphsCharRuns, AdvancesNeverDriftFromTheLaidOutPositions) {
    GlyphsCanvas c;  // one pixel of ten twips
    CDWordArray xpos;
    // 0.7 pixels a character: rounding each advance alone would draw 4 pixels for 2.8.
    for (DWORD x : {1000u, 1007u, 1014u, 1021u, 1028u}) xpos.Add(x);
    int adv[4];
    TE::ComputeRunAdvances(&c.scale, 0, 4, xpos, adv);
    EXPECT_EQ(std::vector<int>(adv, adv + 4), (std::vector<int>{1, 1, 1, 0}));
    // From the middle of the line the offsets count from the run's first node.
    TE::ComputeRunAdvances(&c.scale, 2, 2, xpos, adv);
    EXPECT_EQ(std::vector<int>(adv, adv + 2), (std::vector<int>{1, 1}));

    CDWordArray irregular;
    DWORD x = 0;
    for (int i = 0; i <= 200; ++i, x += 3 + (i * 37) % 29) irregular.Add(x);
    int many[200];
    TE::ComputeRunAdvances(&c.scale, 0, 200, irregular, many);
    int sum = 0;
    for (int k = 0; k < 200; ++k) {
        sum += many[k];
        EXPECT_LT(std::abs(sum - int(irregular[k + 1]) / 10.0), 1.0) << k;
    }
}

TEST(GlyphsCharRuns, DrawCharRunIsOneCallWithAdvances) {
    GlyphsCanvas c;
    TLTextAtt att = MakeAtt(500, 0x0001);
    TLCharNodeArray nodes;
    CDWordArray xpos;
    const char* text = "Run!";
    for (int i = 0; i < 4; ++i) {
        nodes.Add(CharNode(WORD(text[i])));
        xpos.Add(DWORD(200 + 100 * i));
    }
    xpos.Add(600);
    TE::DrawCharRun(&c.dc, &c.scale, 20, 150, 80, 0, &att, 1, &nodes, 0, 4, xpos);
    // Superscript in baseline mode 1: 150 - 50 - 25, less half the font's internal leading.
    EXPECT_EQ(c.Take({"ExtTextOutW"}),
              std::vector<std::string>{"ExtTextOutW(20, " + std::to_string(75 - c.Leading()) +
                                       ", 0x0, null, \"Run!\", 10 10 10 10)"});
}

}  // namespace
