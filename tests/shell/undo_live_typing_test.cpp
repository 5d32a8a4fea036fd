// Undo and redo byte for byte over typing the way a user types into the running program: keys go
// through the keyboard input and the input method into a live view (Hangul syllables composed key
// by key, Latin letters, Enter, Backspace and Delete), and Hanja conversion runs as the menu command
// with the chooser answered.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/undo_property.h"
#include "editing/dialog_services.h"
#include "editing/hanja_convert.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/win/input.h"
#include "platform/win/scoped_override.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "undo/undo_manager.h"

namespace {

// The chooser's answer: the candidate at this index (wrapped to the candidates offered).
int g_nLiveHanjaPick = 0;

int PickLiveHanja(CTalView*, LPCWSTR, const WCHAR* candidates, int count, WCHAR* result) {
    if (count < 1) return IDCANCEL;
    result[0] = candidates[g_nLiveHanjaPick % count];
    return IDOK;
}

bool IsSyllable(const TLCharNode* node) {
    return node->kind == NODE_CHAR && node->GetCode() >= 0xB0A1 && node->GetCode() <= 0xC8FE;
}

// Key caps of syllables in the two-set layout: 가, 나, 마, 간, 한.
const char* const kLiveSyllableKeys[] = {"rk", "sk", "ak", "rks", "gks"};

class UndoLiveTyping : public ShellFixture, public ::testing::WithParamInterface<unsigned> {
  protected:
    // Letters by their key caps.
    static void Keys(const char* keys) {
        for (; *keys; ++keys) PressKey(*keys >= 'a' && *keys <= 'z' ? UINT(*keys - 32) : UINT(*keys));
    }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    // The body lines in order.
    static std::vector<TLLine*> Lines() {
        std::vector<TLLine*> lines;
        for (TLLine* l = Doc()->GetFirstTextLine(); l; l = l->NextInFlow()) lines.push_back(l);
        return lines;
    }

    // The caret at a random place before the last line feed of a line.
    bool PlaceCaret() {
        const std::vector<TLLine*> lines = Lines();
        if (lines.empty()) return false;
        TLLine* line = lines[size_t(Pick(0, int(lines.size()) - 1))];
        if (line->GetCharCount() == 0) return false;
        TLCaret* caret = Op()->m_pCaret;
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(line, WORD(Pick(0, line->GetCharCount() - 1)), CARET_SHOWN, FALSE, FALSE);
        return true;
    }

    // The caret right after a Hangul syllable of the text, when one is there.
    bool PlaceAfterSyllable() {
        std::vector<std::pair<TLLine*, int>> places;
        for (TLLine* l : Lines())
            for (int i = 0; i < l->GetCharCount(); ++i)
                if (IsSyllable(l->GetNodeAt(i))) places.push_back({l, i});
        if (places.empty()) return false;
        const auto [line, index] = places[size_t(Pick(0, int(places.size()) - 1))];
        TLCaret* caret = Op()->m_pCaret;
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(line, WORD(index + 1), CARET_SHOWN, FALSE, FALSE);
        return true;
    }

    // One edit through the keyboard or the command; false when none could be started.
    bool Edit() {
        const int kind = Pick(0, 5);
        m_log += " " + std::to_string(kind);
        if (kind == 5) {
            if (!PlaceAfterSyllable()) return false;
            g_nLiveHanjaPick = Pick(0, 7);
            PostCommand(ID_HANJA_CONVERT);
            return true;
        }
        if (!PlaceCaret()) return false;
        TLCaret* caret = Op()->m_pCaret;
        switch (kind) {
            case 0:  // a syllable composed key by key; Right completes it where it stands
                caret->SetImeMode(TRUE);
                Keys(kLiveSyllableKeys[Pick(0, 4)]);
                PressKey(VK_RIGHT);
                break;
            case 1:  // a Latin word
                caret->SetImeMode(FALSE);
                Keys(Pick(0, 1) ? "word " : "ab");
                break;
            case 2:  // Enter
                PressKey(VK_RETURN);
                break;
            case 3:  // Backspace, one to three times
                for (int n = Pick(1, 3); n > 0; --n) PressKey(VK_BACK);
                break;
            default:  // Delete
                for (int n = Pick(1, 2); n > 0; --n) PressKey(VK_DELETE);
                break;
        }
        return true;
    }

    std::mt19937 m_rng{GetParam()};
    std::unique_ptr<undoprop::History> m_history;
    std::optional<ScopedOverride<decltype(g_DialogServices.RunHanjaDialog)>> m_chooser;
    std::string m_log;
};

}  // namespace

TEST_P(UndoLiveTyping, KeysAndSyllablesUndoneAndRedoneByteForByte) {
    const int kEdits = 30;
    Then([this] {
        m_chooser.emplace(g_DialogServices.RunHanjaDialog, &PickLiveHanja);
        View()->SetTextEditMode(TRUE);
        const char* text = "some words in a line\nand another paragraph of text\nthe last one\n";
        Op()->DoInsertString(text, int(strlen(text)), FALSE);
        m_history = std::make_unique<undoprop::History>(Doc(), Op());
        m_history->Baseline();
    });
    for (int i = 0; i < kEdits; ++i) {
        Then([this] {
            for (int tries = 0; tries < 20 && !Edit(); ++tries) {
            }
        });
        // The keys were handled before this step runs. Nothing is a step before the first entry.
        Then([this] {
            ASSERT_FALSE(g_bImeComposing);
            if (Op()->GetUndoManager()->GetUndoTop()) m_history->Edited();
        });
    }
    Then([this] {
        EXPECT_GE(m_history->GetEditCount(), kEdits / 3);
        EXPECT_EQ(m_history->UndoAllRedoAll(), "") << "seed " << GetParam() << ", edits:" << m_log;
        m_history.reset();
        m_chooser.reset();
    });
    EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(UndoProperty, UndoLiveTyping, ::testing::Range(1u, 9u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "seed" + std::to_string(info.param);
                         });
