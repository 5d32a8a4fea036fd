/*
 * Answers whether a Hangul syllable is the reading of any Hanja, and which Hanja those are, from
 * two tables built on first use and kept for the rest of the run. One holds a row for each reading
 * with the index where its run starts; the other holds the Hanja themselves, converted from
 * two-byte codes to UTF-16. The syllable lookups share one binary search over the rows, and a
 * caller then uses the row's first index and count to read its run from the candidate list. The
 * tables fit together only while the counts follow the order of the two-byte codes.
 */
#include "editing/hanja_table.h"

#include <algorithm>
#include <array>

#include "platform/win/codepage.h"

namespace {

// The readings in syllable order with their numbers of Hanja; the first indices are their running sums.
struct ReadingCount {
    WCHAR syllable;
    // A BYTE is enough: the longest run is the 64 of 기.
    BYTE count;
};

// Entries must stay strictly ascending by syllable, because FindRow searches them by halves. The
// counts must be exact and add up to kHanjaCount: one count that is off by one shifts the run of
// each reading after it.
constexpr ReadingCount kReadings[] = {
    {u'가', 29}, {u'각', 11}, {u'간', 24}, {u'갈', 10}, {u'감', 20}, {u'갑', 6},  {u'강', 24}, {u'개', 20},
    {u'객', 2},  {u'갱', 4},  {u'갹', 1},  {u'거', 17}, {u'건', 12}, {u'걸', 4},  {u'검', 7},  {u'겁', 3},
    {u'게', 3},  {u'격', 7},  {u'견', 11}, {u'결', 6},  {u'겸', 6},  {u'경', 45}, {u'계', 24}, {u'고', 39},
    {u'곡', 7},  {u'곤', 10}, {u'골', 3},  {u'공', 16}, {u'곶', 1},  {u'과', 12}, {u'곽', 4},  {u'관', 17},
    {u'괄', 4},  {u'광', 13}, {u'괘', 3},  {u'괴', 9},  {u'굉', 4},  {u'교', 25}, {u'구', 54}, {u'국', 6},
    {u'군', 6},  {u'굴', 4},  {u'궁', 6},  {u'권', 10}, {u'궐', 5},  {u'궤', 6},  {u'귀', 6},  {u'규', 15},
    {u'균', 7},  {u'귤', 1},  {u'극', 7},  {u'근', 15}, {u'글', 1},  {u'금', 14}, {u'급', 7},  {u'긍', 4},
    {u'기', 64}, {u'긴', 1},  {u'길', 4},  {u'김', 1},  {u'끽', 1},  {u'나', 15}, {u'낙', 8},  {u'난', 9},
    {u'날', 2},  {u'남', 9},  {u'납', 5},  {u'낭', 7},  {u'내', 6},  {u'냉', 1},  {u'녀', 1},  {u'년', 3},
    {u'념', 4},  {u'녕', 2},  {u'노', 18}, {u'녹', 6},  {u'논', 1},  {u'농', 7},  {u'뇌', 6},  {u'뇨', 1},
    {u'누', 8},  {u'눈', 1},  {u'눌', 1},  {u'뉴', 2},  {u'늑', 2},  {u'늠', 1},  {u'능', 6},  {u'니', 2},
    {u'닉', 2},  {u'다', 2},  {u'단', 20}, {u'달', 5},  {u'담', 17}, {u'답', 5},  {u'당', 11}, {u'대', 16},
    {u'댁', 1},  {u'덕', 2},  {u'도', 40}, {u'독', 10}, {u'돈', 10}, {u'돌', 2},  {u'동', 17}, {u'두', 11},
    {u'둔', 6},  {u'득', 1},  {u'등', 9},  {u'라', 9},  {u'락', 9},  {u'란', 9},  {u'랄', 2},  {u'람', 10},
    {u'랍', 3},  {u'랑', 8},  {u'래', 4},  {u'랭', 1},  {u'략', 2},  {u'량', 13}, {u'려', 18}, {u'력', 7},
    {u'련', 12}, {u'렬', 6},  {u'렴', 5},  {u'렵', 1},  {u'령', 18}, {u'례', 5},  {u'로', 18}, {u'록', 7},
    {u'론', 1},  {u'롱', 7},  {u'뢰', 8},  {u'료', 12}, {u'룡', 1},  {u'루', 13}, {u'류', 14}, {u'륙', 3},
    {u'륜', 6},  {u'률', 4},  {u'륭', 1},  {u'륵', 2},  {u'름', 1},  {u'릉', 6},  {u'리', 26}, {u'린', 9},
    {u'림', 5},  {u'립', 4},  {u'마', 8},  {u'막', 6},  {u'만', 19}, {u'말', 7},  {u'망', 12}, {u'매', 14},
    {u'맥', 5},  {u'맹', 6},  {u'멱', 2},  {u'면', 11}, {u'멸', 2},  {u'명', 15}, {u'몌', 1},  {u'모', 24},
    {u'목', 7},  {u'몰', 2},  {u'몽', 3},  {u'묘', 12}, {u'무', 22}, {u'묵', 2},  {u'문', 12}, {u'물', 3},
    {u'미', 19}, {u'민', 13}, {u'밀', 3},  {u'박', 19}, {u'반', 25}, {u'발', 11}, {u'방', 28}, {u'배', 20},
    {u'백', 8},  {u'번', 10}, {u'벌', 4},  {u'범', 9},  {u'법', 2},  {u'벽', 11}, {u'변', 7},  {u'별', 4},
    {u'병', 17}, {u'보', 16}, {u'복', 17}, {u'본', 1},  {u'볼', 1},  {u'봉', 16}, {u'부', 43}, {u'북', 1},
    {u'분', 19}, {u'불', 5},  {u'붕', 6},  {u'비', 43}, {u'빈', 14}, {u'빙', 4},  {u'사', 60}, {u'삭', 4},
    {u'산', 12}, {u'살', 5},  {u'삼', 8},  {u'삽', 4},  {u'상', 31}, {u'새', 3},  {u'색', 5},  {u'생', 5},
    {u'서', 30}, {u'석', 15}, {u'선', 32}, {u'설', 13}, {u'섬', 8},  {u'섭', 4},  {u'성', 18}, {u'세', 9},
    {u'소', 37}, {u'속', 9},  {u'손', 6},  {u'솔', 1},  {u'송', 8},  {u'쇄', 5},  {u'쇠', 2},  {u'수', 61},
    {u'숙', 12}, {u'순', 27}, {u'술', 4},  {u'숭', 3},  {u'슬', 3},  {u'습', 5},  {u'승', 10}, {u'시', 28},
    {u'식', 15}, {u'신', 24}, {u'실', 4},  {u'심', 10}, {u'십', 3},  {u'쌍', 1},  {u'씨', 1},  {u'아', 18},
    {u'악', 14}, {u'안', 10}, {u'알', 4},  {u'암', 8},  {u'압', 4},  {u'앙', 7},  {u'애', 11}, {u'액', 7},
    {u'앵', 4},  {u'야', 11}, {u'약', 9},  {u'양', 31}, {u'어', 10}, {u'억', 5},  {u'언', 6},  {u'얼', 2},
    {u'엄', 6},  {u'업', 2},  {u'엔', 1},  {u'여', 24}, {u'역', 13}, {u'연', 43}, {u'열', 10}, {u'염', 15},
    {u'엽', 4},  {u'영', 40}, {u'예', 24}, {u'오', 30}, {u'옥', 5},  {u'온', 6},  {u'올', 1},  {u'옹', 9},
    {u'와', 8},  {u'완', 18}, {u'왈', 1},  {u'왕', 5},  {u'왜', 4},  {u'외', 5},  {u'요', 38}, {u'욕', 6},
    {u'용', 24}, {u'우', 32}, {u'욱', 9},  {u'운', 13}, {u'울', 3},  {u'웅', 2},  {u'원', 27}, {u'월', 3},
    {u'위', 25}, {u'유', 56}, {u'육', 7},  {u'윤', 13}, {u'율', 5},  {u'융', 5},  {u'은', 7},  {u'을', 1},
    {u'음', 6},  {u'읍', 3},  {u'응', 4},  {u'의', 19}, {u'이', 38}, {u'익', 8},  {u'인', 24}, {u'일', 9},
    {u'임', 11}, {u'입', 5},  {u'잉', 4},  {u'자', 26}, {u'작', 13}, {u'잔', 5},  {u'잠', 6},  {u'잡', 1},
    {u'장', 37}, {u'재', 17}, {u'쟁', 4},  {u'저', 28}, {u'적', 25}, {u'전', 41}, {u'절', 8},  {u'점', 9},
    {u'접', 3},  {u'정', 55}, {u'제', 23}, {u'조', 46}, {u'족', 4},  {u'존', 2},  {u'졸', 3},  {u'종', 17},
    {u'좌', 5},  {u'죄', 1},  {u'주', 40}, {u'죽', 2},  {u'준', 19}, {u'줄', 1},  {u'중', 4},  {u'즉', 1},
    {u'즐', 1},  {u'즙', 3},  {u'증', 11}, {u'지', 34}, {u'직', 5},  {u'진', 35}, {u'질', 15}, {u'짐', 2},
    {u'집', 7},  {u'징', 3},  {u'차', 15}, {u'착', 7},  {u'찬', 15}, {u'찰', 5},  {u'참', 10}, {u'창', 22},
    {u'채', 12}, {u'책', 4},  {u'처', 4},  {u'척', 15}, {u'천', 19}, {u'철', 10}, {u'첨', 10}, {u'첩', 10},
    {u'청', 8},  {u'체', 10}, {u'초', 27}, {u'촉', 6},  {u'촌', 4},  {u'총', 10}, {u'촬', 1},  {u'최', 3},
    {u'추', 23}, {u'축', 12}, {u'춘', 3},  {u'출', 3},  {u'충', 6},  {u'췌', 4},  {u'취', 14}, {u'측', 5},
    {u'층', 1},  {u'치', 24}, {u'칙', 3},  {u'친', 1},  {u'칠', 3},  {u'침', 9},  {u'칩', 1},  {u'칭', 2},
    {u'쾌', 1},  {u'타', 14}, {u'탁', 16}, {u'탄', 10}, {u'탈', 2},  {u'탐', 4},  {u'탑', 3},  {u'탕', 5},
    {u'태', 14}, {u'택', 3},  {u'탱', 1},  {u'터', 1},  {u'토', 4},  {u'통', 7},  {u'퇴', 6},  {u'투', 6},
    {u'특', 2},  {u'틸', 1},  {u'파', 16}, {u'판', 9},  {u'팔', 3},  {u'패', 11}, {u'팽', 4},  {u'퍅', 1},
    {u'편', 10}, {u'폄', 1},  {u'평', 5},  {u'폐', 10}, {u'포', 28}, {u'폭', 6},  {u'표', 14}, {u'품', 2},
    {u'풍', 5},  {u'피', 7},  {u'필', 10}, {u'핍', 2},  {u'하', 14}, {u'학', 5},  {u'한', 14}, {u'할', 2},
    {u'함', 12}, {u'합', 7},  {u'항', 17}, {u'해', 18}, {u'핵', 2},  {u'행', 5},  {u'향', 9},  {u'허', 4},
    {u'헌', 4},  {u'헐', 1},  {u'험', 2},  {u'혁', 4},  {u'현', 21}, {u'혈', 4},  {u'혐', 1},  {u'협', 12},
    {u'형', 20}, {u'혜', 9},  {u'호', 41}, {u'혹', 3},  {u'혼', 6},  {u'홀', 3},  {u'홍', 10}, {u'화', 14},
    {u'확', 6},  {u'환', 17}, {u'활', 5},  {u'황', 24}, {u'회', 20}, {u'획', 2},  {u'횡', 3},  {u'효', 13},
    {u'후', 13}, {u'훈', 10}, {u'훙', 1},  {u'훤', 4},  {u'훼', 3},  {u'휘', 8},  {u'휴', 5},  {u'휼', 3},
    {u'흉', 5},  {u'흑', 1},  {u'흔', 4},  {u'흘', 4},  {u'흠', 3},  {u'흡', 4},  {u'흥', 1},  {u'희', 20},
    {u'힐', 1},
};
// GetRowTable loops up to kRowCount and indexes this array without a check of its own, so the two
// sizes have to agree.
static_assert(sizeof kReadings / sizeof kReadings[0] == TLHanjaTable::kRowCount);

constexpr WCHAR kHanjaTableFirstSyllable = 0xAC00;
// This bound is only a quick rejection. It lies beyond the last entry, 힐 (0xD790), so codes from
// 0xD791 to 0xD79D get past it and are turned away by the search itself.
constexpr WCHAR kLastSyllable = 0xD79D;
// The Hanja of KS X 1001: lead bytes 0xCA to 0xFD, trail bytes 0xA1 to 0xFE.
constexpr BYTE kFirstHanjaLead = 0xCA;
constexpr BYTE kLastHanjaLead = 0xFD;
constexpr BYTE kFirstTrail = 0xA1;
constexpr BYTE kLastTrail = 0xFE;
// 52 lead bytes times 94 trail bytes give 4,888, so the loops in GetCandidateTable fill their
// array exactly, with no bounds check on the index.
static_assert((kLastHanjaLead - kFirstHanjaLead + 1) * (kLastTrail - kFirstTrail + 1) ==
              TLHanjaTable::kHanjaCount);

using Rows = std::array<TLHanjaRow, TLHanjaTable::kRowCount>;
using Candidates = std::array<WCHAR, TLHanjaTable::kHanjaCount>;

// The static local is initialised once, on the first call, and is never changed afterwards, so
// pointers into it stay valid while the program runs.
const Rows& GetRowTable() {
    static const Rows rows = [] {
        Rows made{};
        WORD first = 0;
        for (int i = 0; i < TLHanjaTable::kRowCount; ++i) {
            made[size_t(i)] = TLHanjaRow{kReadings[i].syllable, first, kReadings[i].count, 0};
            // Each run starts where the one before it ends: 가 has first 0 and count 29, 각 starts
            // at 29 with 11, and 간 at 40. The sum is computed as int and cast back; it ends at
            // 4,888, well within a WORD.
            first = WORD(first + kReadings[i].count);
        }
        return made;
    }();
    return rows;
}

const Candidates& GetCandidateTable() {
    static const Candidates candidates = [] {
        Candidates made{};
        size_t at = 0;
        // The loop order fixes the index of each Hanja as (lead - 0xCA) * 94 + (trail - 0xA1), so
        // the pair 0xCB 0xA1 lands at 94. The rows' first indices count in this same order.
        for (int lead = kFirstHanjaLead; lead <= kLastHanjaLead; ++lead) {
            for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
                const char bytes[2] = {char(lead), char(trail)};
                WCHAR unit = 0xFFFD;
                // A pair that does not convert to exactly one unit still takes its slot, as
                // U+FFFD; skipping it would move all later Hanja down and break the rows' indices.
                // The value is set again here because a failed call may have written to the unit.
                if (MultiByteToWideChar(CP_ACP, 0, bytes, 2, &unit, 1) != 1) unit = 0xFFFD;
                made[at++] = unit;
            }
        }
        return made;
    }();
    return candidates;
}

const TLHanjaRow* FindRow(WCHAR code) {
    if (code < kHanjaTableFirstSyllable || code > kLastSyllable) return nullptr;
    const Rows& rows = GetRowTable();
    // Finds the first row whose syllable is not below the code. For 갂 (0xAC02), which has no row,
    // that is the row of 간 (0xAC04), so a hit still needs the comparison for equality below.
    const auto it = std::lower_bound(rows.begin(), rows.end(), code,
                                     [](const TLHanjaRow& row, WCHAR c) { return row.syllable < c; });
    // The end test has to come first: for a code above the last entry there is no row to read.
    return it != rows.end() && it->syllable == code ? &*it : nullptr;
}

}  // namespace

// Only the first unit counts, whatever follows it. An empty text gives its terminating 0, which is
// below the first syllable and so yields FALSE.
BOOL TLHanjaTable::HasHanja(LPCWSTR text) {
    return text && FindRow(text[0]) ? TRUE : FALSE;
}

BOOL TLHanjaTable::HasSyllable(WCHAR code) {
    return FindRow(code) ? TRUE : FALSE;
}

BOOL TLHanjaTable::GetReadingRow(WCHAR code, TLHanjaRow* row) {
    const TLHanjaRow* found = FindRow(code);
    // A null row also gives FALSE, even for a syllable that has Hanja; HasSyllable is the call for
    // a plain test.
    if (!found || !row) return FALSE;
    *row = *found;
    return TRUE;
}

// The array has kRowCount entries and no end marker. It belongs to the table, so callers must not
// free it.
const TLHanjaRow* TLHanjaTable::GetRows() {
    return GetRowTable().data();
}

// The first call converts all the pairs; later calls only return the pointer. An entry may be
// U+FFFD where the conversion gave no single unit.
const WCHAR* TLHanjaTable::GetCandidates() {
    return GetCandidateTable().data();
}
