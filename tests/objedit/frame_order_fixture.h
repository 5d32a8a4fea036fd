// Five frames F1..F5 on the page's object list for the stacking and group edits, and their order
// written out by name.
#pragma once

#include <string>

#include "objedit/frame_edit_fixture.h"

class FiveFramesTest : public FrameEditTest {
  protected:
    // F1..F5 side by side, 1000 twips apart, none touching another.
    void AddFive() {
        for (int i = 0; i < 5; ++i) f[i] = AddFrame(FRAME_RECTANGLE, {i * 1000, 0, i * 1000 + 500, 500});
    }
    // The list as names F1..F5 ("b" after a frame behind the text), "G" for another frame.
    std::string Order() const {
        std::string s;
        for (TLFrame* x : ListOf(objects)) {
            if (!s.empty()) s += ' ';
            int n = 0;
            while (n < 5 && f[n] != x) ++n;
            s += n < 5 ? "F" + std::to_string(n + 1) : "G";
            if (x->m_dwFlags & FF_BEHIND_TEXT) s += 'b';
        }
        return s;
    }

    TLFrame* f[5] = {};
};
