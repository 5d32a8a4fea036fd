/*
 * Draws a two-colour border between two points as a band of parallel strokes, one for each row
 * marked in a pattern string. DrawMultiLinePath turns a style of 5 to 8 into pen style 6 to 9,
 * stores it in the attribute's pen and uses a and b to choose which rows remain. The three
 * functions it chooses from differ just in the painter value they pass to DrawBorderRows, which
 * places and colours the strokes.
 */
#include "drawing/multi_line_border.h"

#include <cstdint>
#include <cstring>

#include "drawing/multi_line_pen.h"
#include "drawing/stroke_geometry.h"
#include "geometry/angles.h"
#include "geometry/saturate.h"
#include "model/format/grap_att.h"
#include "platform/afx/dc.h"

namespace {

enum TLBorderRows { kKeepLastRows, kKeepFirstRows, kGapsOnlyRows };

// Row j of the band: 'L' a line row, 'G' a gap row, '-' skipped; screen and printer per style 6-9.
const char* BorderRowTable(TLBorderRows painter, int style, bool printing) {
    static const char* const kRows[3][2][4] = {
        {{"-GGL", "--GGL", "--GLL", "-GG--GGL"},
         {"--GGGGGGGGGGGG-L", "-----GGGGGGGGGG-L", "--GGGGGGGGGG-LLLL", "--GGGG-----G-GGGGL"}},
        {{"LGG-", "LLGG-", "LGG--", "LGG--GG-"},
         {"L-GGGGGGGGGGGG--", "LLLL-GGGGGGGGGG--", "L-GGGGGGGGGG-----", "L-GGGG-----G-GGGG-"}},
        {{"-GG-", "--GG-", "--G--", "-GG--GG-"},
         {"--GGGGGGGGGGGG--", "-----GGGGGGGGGG--", "--GGGGGGGGGG-----", "--GGGG-----G-GGGG-"}},
    };
    // The index holds only for styles 6 to 9, which DrawBorderRows checks before it calls.
    return kRows[painter][printing ? 1 : 0][style - 6];
}

POINT BorderShift(POINT p, int64_t dy) {
    return POINT{p.x, ClampToInt(p.y + dy)};
}

int DrawBorderRows(TLGrapAtt* att, CDC* dc, int x1, int y1, int x2, int y2, int penStyle,
                   TLBorderRows painter) {
    if (!att || !dc || penStyle < 6 || penStyle > 9) return 1;
    const bool printing = dc->IsPrinting() != FALSE;
    const char* rows = BorderRowTable(painter, penStyle, printing);
    const int count = int(std::strlen(rows));
    const int half = count / 2;
    POINT from{x1, y1}, to{x2, y2};
    // Gap-only bands move their ends before the angle is taken, so the loop must not shift them
    // again.
    if (painter == kGapsOnlyRows) {
        from = BorderShift(from, printing ? 2 : 1);
        to = BorderShift(to, printing ? -2 : 1);
    }
    const double angle = SegmentAngleDegrees(from, to);
    const TLDPen& pen = att->m_pen;
    for (int j = 0; j < count; ++j) {
        if (rows[j] == '-') continue;
        // Offsets start at -half: the four rows of "-GGL" lie at -2 to 1, its line row at 1.
        POINT row[2] = {OffsetPointAt(from, j - half, angle), OffsetPointAt(to, j - half, angle)};
        if (painter != kGapsOnlyRows) {
            // When y1 is less than y2, a line row reaches half further at both ends, while a
            // printed gap row stops 2 short.
            if (rows[j] == 'L') {
                row[0] = BorderShift(row[0], -half);
                row[1] = BorderShift(row[1], half);
            } else {
                row[0] = BorderShift(row[0], printing ? 2 : 1);
                row[1] = BorderShift(row[1], printing ? -2 : 1);
            }
        }
        DrawPolylineWithPen(dc, 1, rows[j] == 'L' ? pen.m_crLine : pen.m_crSecond, row, 2);
    }
    return 1;
}

}  // namespace

int DrawMultiLineKeepLast(TLGrapAtt* att, CDC* dc, int x1, int y1, int x2, int y2, int penStyle) {
    return DrawBorderRows(att, dc, x1, y1, x2, y2, penStyle, kKeepLastRows);
}

int DrawMultiLineKeepFirst(TLGrapAtt* att, CDC* dc, int x1, int y1, int x2, int y2, int penStyle) {
    return DrawBorderRows(att, dc, x1, y1, x2, y2, penStyle, kKeepFirstRows);
}

int DrawMultiLineGapsOnly(TLGrapAtt* att, CDC* dc, int x1, int y1, int x2, int y2, int penStyle) {
    return DrawBorderRows(att, dc, x1, y1, x2, y2, penStyle, kGapsOnlyRows);
}

int DrawMultiLinePath(TLGrapAtt* att, CDC* dc, int style, int a, int b, int x1, int y1, int x2, int y2) {
    if (!att || style < 5 || style > 8) return 0;
    const int penStyle = style + 1;
    // Stored before the rows are chosen, so the pen keeps the new style even when 0 is returned
    // below.
    att->m_pen.m_nStyle = penStyle;
    if (a == -1 || (a == 0 && b >= 5)) return DrawMultiLineKeepLast(att, dc, x1, y1, x2, y2, penStyle);
    if (b == -1 || (b == 0 && a >= 5) || a == b)
        return DrawMultiLineKeepFirst(att, dc, x1, y1, x2, y2, penStyle);
    // Here a and b differ: a = 3, b = 7 draws the gaps, but a = 7, b = 3 draws nothing.
    if (b < 5) return 0;
    return DrawMultiLineGapsOnly(att, dc, x1, y1, x2, y2, penStyle);
}
