// The manager alone, with probe records whose appliers log what they are asked to do.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "undo/undo_manager.h"

namespace {

const int kProbe = 1;      // a code with probe appliers
const int kNoApplier = 2;  // a code without appliers
std::vector<std::string> g_log;
int g_alive = 0;

struct Probe : TLUndoRecord {
    explicit Probe(int n, int mode = 0) : id(n), how(mode) { ++g_alive; }
    ~Probe() override { --g_alive; }
    int id;
    int how;  // 0 succeeds, 1 fails, 2 calls Reset and succeeds, 3 calls Reset and throws
};

int Run(const char* what, TLUndoManager* manager, TLUndoRecord* record) {
    Probe* probe = static_cast<Probe*>(record);
    g_log.push_back(what + std::to_string(probe->id));
    if (probe->how >= 2) manager->Reset();
    if (probe->how == 3) throw std::bad_alloc();
    return probe->how != 1;
}

int ProbeUndo(TLUndoManager* m, TLTalOp*, TLUndoRecord* r) {
    return Run("u", m, r);
}
int ProbeRedo(TLUndoManager* m, TLTalOp*, TLUndoRecord* r) {
    return Run("r", m, r);
}
const TLUndoAppliers kProbeAppliers = {ProbeUndo, ProbeRedo};

struct UndoManagerTest : ::testing::Test {
    UndoManagerTest() {
        g_log.clear();
        InstallUndoAppliers(kProbe, &kProbeAppliers);
    }
    ~UndoManagerTest() override { InstallUndoAppliers(kProbe, nullptr); }
    void Add(int n, int how = 0) { ASSERT_TRUE(m.AddUndo(kProbe, new Probe(n, how))); }
    int TopId(const TLUndoEntry* e) const { return e ? static_cast<Probe*>(e->record)->id : -1; }

    TLUndoManager m{64};
};

}  // namespace

TEST_F(UndoManagerTest, StacksForgetTheOldestAndANewChangeEmptiesRedo) {
    for (int i = 1; i <= 65; ++i) Add(i);
    EXPECT_EQ(m.GetUndoCount(), 64);
    EXPECT_EQ(g_alive, 64);  // entry 1 went with its record
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(m.Undo(nullptr));
    EXPECT_EQ(g_log.front(), "u65");
    EXPECT_EQ(g_log.back(), "u2");
    EXPECT_FALSE(m.CanUndo());
    EXPECT_FALSE(m.Undo(nullptr));

    ASSERT_TRUE(m.Redo(nullptr));
    ASSERT_TRUE(m.Redo(nullptr));
    ASSERT_TRUE(m.Redo(nullptr));
    EXPECT_EQ(TopId(m.GetUndoTop()), 4);
    EXPECT_EQ(m.GetRedoCount(), 61);
    Add(100);
    EXPECT_FALSE(m.CanRedo());
    EXPECT_EQ(m.GetUndoCount(), 4);
    EXPECT_EQ(g_alive, 4);
}

TEST_F(UndoManagerTest, ReplaceableRunsEndAtAnyOtherEntryOrUndo) {
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(m.AddUndoReplaceable(kProbe, new Probe(i)));
    EXPECT_EQ(m.GetUndoCount(), 1);
    EXPECT_EQ(TopId(m.GetUndoTop()), 3);
    EXPECT_EQ(g_alive, 1);

    Add(4);  // ends the run: the next replaceable one is a new entry
    ASSERT_TRUE(m.AddUndoReplaceable(kProbe, new Probe(5)));
    EXPECT_EQ(m.GetUndoCount(), 3);
    ASSERT_TRUE(m.Undo(nullptr));  // so does an undo
    ASSERT_TRUE(m.AddUndoReplaceable(kProbe, new Probe(6)));
    EXPECT_EQ(m.GetUndoCount(), 3);
    EXPECT_EQ(TopId(m.GetUndoTop()), 6);
    EXPECT_FALSE(m.CanRedo());
}

TEST_F(UndoManagerTest, FailuresLeaveTheEntryInPlace) {
    Add(1);
    Add(2, 1);  // its applier fails
    EXPECT_FALSE(m.Undo(nullptr));
    EXPECT_EQ(m.GetUndoCount(), 2);
    EXPECT_EQ(m.GetRedoCount(), 0);
    EXPECT_FALSE(m.m_bBusy);

    // Reset from inside the applier only flags the abort: the undo fails, the stacks stay, and the
    // command's own Reset clears them afterwards.
    m.Reset();
    Add(3);
    Add(4, 2);
    EXPECT_FALSE(m.Undo(nullptr));
    EXPECT_EQ(g_log.back(), "u4");
    EXPECT_EQ(m.GetUndoCount(), 2);
    EXPECT_FALSE(m.m_bAbort);
    EXPECT_TRUE(m.CanUndo());
    m.Reset();
    EXPECT_EQ(m.GetUndoCount(), 0);
    EXPECT_EQ(g_alive, 0);

    // A code without appliers and an entry without a record change nothing.
    ASSERT_TRUE(m.AddUndo(kNoApplier, new Probe(5)));
    EXPECT_FALSE(m.Undo(nullptr));
    ASSERT_TRUE(m.AddUndo(kProbe, nullptr));
    EXPECT_FALSE(m.Undo(nullptr));
    EXPECT_EQ(m.GetUndoCount(), 2);
    EXPECT_EQ(g_log.back(), "u4");
}

// An applier that throws (memory running out) leaves both flags clear and its entry in place: Undo and
// Redo stay usable for the rest of the document's life.
TEST_F(UndoManagerTest, AnApplierThatThrowsLeavesUndoAndRedoUsable) {
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        m.Reset();
        Add(1);
        if (redo) {
            Add(2);
            ASSERT_TRUE(m.Undo(nullptr));
            ASSERT_TRUE(m.Undo(nullptr));
            static_cast<Probe*>(m.GetRedoTop()->record)->how = 3;
            EXPECT_THROW(m.Redo(nullptr), std::bad_alloc);
        } else {
            Add(2, 3);
            EXPECT_THROW(m.Undo(nullptr), std::bad_alloc);
        }
        EXPECT_FALSE(m.m_bBusy);
        EXPECT_FALSE(m.m_bAbort);
        EXPECT_EQ(m.GetUndoCount() + m.GetRedoCount(), 2);
        EXPECT_TRUE(redo ? m.CanRedo() : m.CanUndo());
        // The command clears the history after a failure; the next change undoes and redoes.
        m.Reset();
        Add(3);
        EXPECT_TRUE(m.CanUndo());
        ASSERT_TRUE(m.Undo(nullptr));
        ASSERT_TRUE(m.Redo(nullptr));
        EXPECT_EQ(g_log.back(), "r3");
    }
    EXPECT_EQ(m.GetUndoCount(), 1);
}

TEST_F(UndoManagerTest, LevelZeroRecordsAndClearsNothing) {
    Add(1);
    m.m_nEnabled = 0;
    Probe* refused = new Probe(2);
    EXPECT_FALSE(m.AddUndo(kProbe, refused));
    EXPECT_FALSE(m.AddUndoReplaceable(kProbe, refused));
    delete refused;  // still the caller's
    m.Reset();
    EXPECT_FALSE(m.CanUndo());
    EXPECT_FALSE(m.IsRecording(TRUE));
    m.m_nEnabled = 3;
    EXPECT_EQ(m.GetUndoCount(), 1);
    EXPECT_TRUE(m.IsRecording(TRUE));
    EXPECT_FALSE(m.IsRecording(FALSE));
}
