/*
 * Feeds keystrokes of the two-set Korean keyboard to the composition engine and checks its state
 * after each one. Most tests are tables of steps run by one helper on a single engine, so every
 * row depends on the rows above it. The composition is the syllable still open to change; the
 * result is the text finished by the latest key and is gone again after the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/hangul_engine.h"

namespace {

// Each step: a key ('\b' for backspace, '\n' for flush), what the engine answers, the composition
// and the result after it.
struct Step {
    char chKey;
    BOOL bTaken;
    const char16_t* pszComposition;
    const char16_t* pszResult;
};

void RunSteps(const std::vector<Step>& steps) {
    CHangulEngine engine;
    for (size_t i = 0; i < steps.size(); i++) {
        const Step& step = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i << " key " << static_cast<int>(step.chKey));
        // Flush gives no answer to check, so this value stands in for one and the '\n' rows must
        // say TRUE.
        BOOL bTaken = TRUE;
        if (step.chKey == '\b') {
            bTaken = engine.Backspace();
        } else if (step.chKey == '\n') {
            engine.Flush();
        } else {
            bTaken = engine.ProcessKey(step.chKey);
        }
        EXPECT_EQ(step.bTaken, bTaken);
        EXPECT_EQ(std::u16string(step.pszComposition), engine.GetCompositionString());
        EXPECT_EQ(std::u16string(step.pszResult), engine.GetResultString());
        // The composing flag is tied to the string here, so no table needs a column for it.
        EXPECT_EQ(!engine.GetCompositionString().empty(), engine.IsComposing());
    }
}

TEST(HangulEngine, NextSyllableCompletesThePrevious) {
    // ㄱ ㅏ ㄴ ㅏ: 가, 간, then the ㄴ moves on to 나 and 가 is done; a double final gives up its
    // second half the same way.
    RunSteps({{'r', TRUE, u"ㄱ", u""},
              {'k', TRUE, u"가", u""},
              {'s', TRUE, u"간", u""},
              {'k', TRUE, u"나", u"가"},
              {'s', TRUE, u"난", u""},
              {'w', TRUE, u"낝", u""},
              {'k', TRUE, u"자", u"난"}});
}

// The vowels ㅗ and ㅏ join into ㅘ, and ㄹ and ㅂ into the double final ㄼ. The next vowel takes the ㅂ
// away again as its initial, leaving 뽤 finished.
TEST(HangulEngine, ShiftedKeysAndCompoundJamo) {
    RunSteps({{'Q', TRUE, u"ㅃ", u""},
              {'h', TRUE, u"뽀", u""},
              {'k', TRUE, u"뽜", u""},
              {'f', TRUE, u"뽤", u""},
              {'q', TRUE, u"뽧", u""},
              {'k', TRUE, u"바", u"뽤"}});
}

// Jamo come off in the reverse order of typing. With nothing left to remove, the key is refused.
TEST(HangulEngine, BackspaceTakesBackOneJamo) {
    RunSteps({{'r', TRUE, u"ㄱ", u""},
              {'k', TRUE, u"가", u""},
              {'s', TRUE, u"간", u""},
              {'\b', TRUE, u"가", u""},
              {'\b', TRUE, u"ㄱ", u""},
              {'\b', TRUE, u"", u""},
              {'\b', FALSE, u"", u""}});
}

// A key that is no jamo still ends the open syllable: '1' is not taken, yet it delivers 하. The
// second flush shows that a result is handed out once.
TEST(HangulEngine, FlushAndKeysThatComposeNothing) {
    RunSteps({{'r', TRUE, u"ㄱ", u""},
              {'k', TRUE, u"가", u""},
              {'\n', TRUE, u"", u"가"},
              {'\n', TRUE, u"", u""},
              {'g', TRUE, u"ㅎ", u""},
              {'k', TRUE, u"하", u""},
              {'1', FALSE, u"", u"하"},
              {' ', FALSE, u"", u""},
              {'d', TRUE, u"ㅇ", u""},
              {'\x7f', FALSE, u"", u"ㅇ"}});
}

TEST(HangulEngine, ResetDropsTheComposition) {
    CHangulEngine engine;
    engine.ProcessKey('r');
    engine.ProcessKey('k');
    engine.Reset();
    EXPECT_FALSE(engine.IsComposing());
    EXPECT_EQ(u"", engine.GetResultString());
    // Had the old state survived, this key would have given 간 as the composition; had Reset worked
    // like Flush, 가 would have shown up as the result above.
    engine.ProcessKey('s');
    EXPECT_EQ(u"ㄴ", engine.GetCompositionString());
}

}  // namespace
