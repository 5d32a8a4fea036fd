// The Layout menu's page setup, paper form and break commands through the main window: their menu
// and toolbar states across document states, the sheet each opens, the paper form toggles, the form
// settings dialog and the breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "editing/dialog_services.h"
#include "editing/page_setup.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/page_array.h"
#include "model/settings/page_form.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/scoped_override.h"
#include "res/command_ids.h"
#include "shell/command_state.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

class PageSetupCommands : public ShellFixture {
  protected:
    // The sheet the commands open, answered with Cancel: the page it was asked to open on.
    static int RecordSheet(CTalView*, TLPageSetupRecord* record) {
        s_sheets.push_back(record->command);
        return IDCANCEL;
    }
    static std::vector<UINT> s_sheets;
};

std::vector<UINT> PageSetupCommands::s_sheets;

struct Expect {
    bool enabled;
    int check;
};

}  // namespace

TEST_F(PageSetupCommands, MenuStatesFollowTheFormReadOnlyAndMasterEditing) {
    const UINT ids[] = {ID_PAGE_SETUP, ID_COLUMN_SETUP, ID_FORM_MANUSCRIPT,
                        ID_FORM_GRID,  ID_FORM_LETTER,  ID_FORM_SETTINGS};
    struct Case {
        const char* name;
        UINT form;    // put in force first (0 none)
        DWORD flags;  // document flags set for the case
        Expect expect[6];
    };
    const Expect on{true, 0}, off{false, 0}, checked{true, 1};
    const std::vector<Case> cases = {
        {"writable", 0, 0, {on, on, on, on, on, on}},
        // The column sheet tests only the form flag.
        {"read-only", 0, DOC_READ_ONLY, {off, on, off, off, off, off}},
        {"master pages", 0, DOC_EDIT_MASTER, {on, on, off, off, off, off}},
        {"manuscript", ID_FORM_MANUSCRIPT, 0, {off, off, checked, on, on, on}},
        {"grid", ID_FORM_GRID, 0, {off, off, on, checked, on, on}},
        {"letter", ID_FORM_LETTER, 0, {off, off, on, on, checked, on}},
        {"letter read-only", ID_FORM_LETTER, DOC_READ_ONLY, {off, off, off, off, {false, 1}, off}},
    };
    Then([&] {
        for (const Case& c : cases) {
            CTalDoc* doc = Doc();
            ASSERT_EQ(Op()->SetPaperMode(c.form), 1) << c.name;
            doc->m_dwFlags |= c.flags;
            for (int i = 0; i < 6; ++i) {
                const CommandState menu = MenuState(ids[i]);
                ASSERT_TRUE(menu.found) << c.name << " " << ids[i];
                EXPECT_EQ(menu.enabled, c.expect[i].enabled) << c.name << " " << ids[i];
                EXPECT_EQ(menu.check, c.expect[i].check) << c.name << " " << ids[i];
            }
            const CommandState button = ToolbarState(ID_COLUMN_SETUP);
            ASSERT_TRUE(button.found);
            EXPECT_EQ(button.enabled, c.expect[1].enabled) << c.name;
            doc->m_dwFlags &= ~c.flags;
        }
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageSetupCommands, SheetsOpenOnTheirPageAndNotUnderAForm) {
    s_sheets.clear();
    // The program installs the sheet when it starts: the test's stand-in comes after that.
    ScopedOverride hook(g_DialogServices.RunPageSetupSheet);
    Then([&] {
        g_DialogServices.RunPageSetupSheet = &PageSetupCommands::RecordSheet;
        PostCommand(ID_PAGE_SETUP);
        PostCommand(ID_COLUMN_SETUP);
    });
    Then([&] {
        EXPECT_EQ(s_sheets, (std::vector<UINT>{ID_PAGE_SETUP, ID_COLUMN_SETUP}));
        ASSERT_EQ(Op()->SetPaperMode(ID_FORM_GRID), 1);
        // Disabled: the menu and the accelerator route do not run them.
        PostCommand(ID_PAGE_SETUP);
        PostCommand(ID_COLUMN_SETUP);
    });
    Then([&] { EXPECT_EQ(s_sheets.size(), 2u); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageSetupCommands, PaperFormItemsToggleTheirFormOrSwitchToIt) {
    struct Step {
        UINT command;
        UINT inForce;  // 0: no form
    };
    // Manuscript under grid paper switches to it; under manuscript paper the form goes.
    const std::vector<Step> steps = {
        {ID_FORM_GRID, ID_FORM_GRID}, {ID_FORM_MANUSCRIPT, ID_FORM_MANUSCRIPT},
        {ID_FORM_MANUSCRIPT, 0},      {ID_FORM_LETTER, ID_FORM_LETTER},
        {ID_FORM_GRID, ID_FORM_GRID}, {ID_FORM_GRID, 0},
    };
    for (const Step& step : steps) {
        Then([this, step] { PostCommand(step.command); });
        Then([step] {
            const CTalDoc* doc = Doc();
            EXPECT_EQ((doc->m_dwFlags & DOC_PAGE_FORM) != 0, step.inForce != 0) << step.command;
            for (UINT id : {ID_FORM_MANUSCRIPT, ID_FORM_GRID, ID_FORM_LETTER}) {
                EXPECT_EQ(Op()->IsInPaperMode(id), id == step.inForce) << step.command << " " << id;
                EXPECT_EQ(MenuState(id).check, id == step.inForce ? 1 : 0) << step.command << " " << id;
            }
        });
    }
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageSetupCommands, FormSettingsOnAFormlessDocumentCreateTheFormOnOk) {
    DialogDriver driver;
    Then([&] {
        ASSERT_EQ(Doc()->m_pFormInfo, nullptr);
        Doc()->SetModifiedFlag(FALSE);
        // Cancel leaves the document as it was.
        driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL)); });
        PostCommand(ID_FORM_SETTINGS);
    });
    Then([&] {
        EXPECT_EQ(driver.Started(), 1);
        EXPECT_EQ(Doc()->m_pFormInfo, nullptr);
        EXPECT_FALSE(Doc()->IsModified());
        // OK with nothing changed: the form proposed for the portrait page, 400 characters, in force.
        driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDOK)); });
        PostCommand(ID_FORM_SETTINGS);
    });
    Then([&] {
        CTalDoc* doc = Doc();
        EXPECT_EQ(driver.Started(), 2);
        ASSERT_NE(doc->m_pFormInfo, nullptr);
        EXPECT_EQ(doc->m_pFormInfo->m_byKind, FORM_KIND_400);
        EXPECT_NE(doc->m_dwFlags & DOC_PAGE_FORM, 0u);
        EXPECT_TRUE(Op()->IsInPaperMode(ID_FORM_MANUSCRIPT));
        EXPECT_TRUE(doc->IsModified());
        EXPECT_FALSE(MenuState(ID_PAGE_SETUP).enabled);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageSetupCommands, FormSettingsWhileEditingMastersOnlyBeep) {
    DialogDriver driver;
    Then([&] {
        Doc()->m_dwFlags |= DOC_EDIT_MASTER;
        // Through the view: the menu item is disabled then.
        View()->OnFormSettings();
        EXPECT_EQ(driver.Started(), 0);
        EXPECT_EQ(m_boxes.Beeps(), (std::vector<UINT>{UINT(-1)}));
        EXPECT_EQ(Doc()->m_pFormInfo, nullptr);
        Doc()->m_dwFlags &= ~DWORD(DOC_EDIT_MASTER);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PageSetupCommands, BreaksEndTheCaretLineUnlessReadOnly) {
    struct Case {
        UINT command;
        BYTE breakFlag;
    };
    const Case cases[] = {{ID_PAGE_BREAK, NODE_PAGE_BREAK}, {ID_COLUMN_BREAK, NODE_COLUMN_BREAK}};
    // Each case types "x", the break and "y" at the caret, the line before it ending in the break.
    TLLine* line = nullptr;
    std::string before;
    for (const Case& c : cases) {
        Then([&, c] {
            line = Op()->m_pCaret->m_pLine;
            before = LineText(line);
            Doc()->m_dwFlags |= DOC_READ_ONLY;
            PostCommand(c.command);
        });
        Then([&, c] {
            EXPECT_EQ(LineText(line), before) << c.command;
            EXPECT_EQ(line->NextInFlow(), nullptr) << c.command;
            Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
            PostChar('x');
            PostCommand(c.command);
            PostChar('y');
        });
        Then([&, c] {
            const std::string text = LineText(line);
            ASSERT_GE(text.size(), 2u);
            EXPECT_EQ(text.substr(text.size() - 2), "x\n") << c.command;
            EXPECT_EQ(line->GetLastNode()->flags, c.breakFlag) << c.command;
            TLLine* next = line->NextInFlow();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(LineText(next), "y\n") << c.command;
            EXPECT_EQ(Op()->m_pCaret->m_pLine, next) << c.command;
        });
    }
    EXPECT_EQ(Run(), 0);
}
