// Opening documents in the running program, its main frame and view alive: the password prompt and
// the load's messages are modal windows that move the focus off the view while the open is under
// way, and the view never reaches contents that are gone. A refused file leaves the open document
// as it was; the view goes on with whatever the document holds afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/password_answers.h"
#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "platform/afx/win_app.h"
#include "platform/ole/storage.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "platform/win/msgbox_handler.h"
#include "platform/win/utf.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

const char16_t kPassword[] = u"텔비나루";

class OpenWithView : public ShellFixture {
  protected:
    // A copy of the committed protected document (two pages, "gh" on the second), without the
    // stream named drop when one is given.
    std::u16string ProtectedCopy(const std::string& name, const char16_t* drop = nullptr) {
        const std::string path = m_scratch.Path(name);
        std::filesystem::copy_file(std::string(TAL_FIXTURES_DIR) + "/files/protected.zod", path);
        const std::u16string wide = Utf8ToUtf16(path);
        if (drop) {
            IStorage* storage = nullptr;
            EXPECT_EQ(StgOpenStorage(wide.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                     &storage),
                      S_OK);
            EXPECT_EQ(storage->DestroyElement(drop), S_OK);
            EXPECT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
            storage->Release();
        }
        return wide;
    }
    void Answer(const std::u16string& text) { AnswerPassword(m_driver, text); }
    void Cancel() { CancelPassword(m_driver); }
    // Types "kept" into the new document and leaves it unmodified, so that no open asks to save it.
    void TypeKept() {
        Then([this] {
            for (char ch : std::string("kept")) PostChar(WCHAR(ch));
        });
        Then([] {
            ASSERT_EQ(Op()->m_pCaret->m_nState, CARET_SHOWN);
            Doc()->SetModifiedFlag(FALSE);
        });
    }
    // The document still holds the typed text, and the view's context is on its contents.
    static void ExpectKeptWithView() {
        TLLine* line = Doc()->GetFirstTextLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(LineText(line).substr(0, 4), "kept");
        ExpectViewOnContents();
    }
    static void ExpectViewOnContents() {
        ASSERT_NE(Op(), nullptr);
        EXPECT_EQ(Op()->m_pDoc, Doc());
        EXPECT_EQ(Op()->m_pCaret, Doc()->m_pCaret.get());
        EXPECT_EQ(Op()->m_pSelection, Doc()->m_pSelectionSet.get());
    }

    DialogDriver m_driver;
};

}  // namespace

// Cancel, then three wrong passwords, keep the typed document; the right password then opens the
// file, and the view shows it.
TEST_F(OpenWithView, ProtectedDocumentPromptedWithTheViewAlive) {
    const std::u16string path = ProtectedCopy("protected.zod");
    TypeKept();
    Then([&] {
        m_boxes.Clear();
        Cancel();
        EXPECT_EQ(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr);
        EXPECT_EQ(m_driver.Started(), 1);
        EXPECT_EQ(m_boxes.Boxes().size(), 1u);  // the refused open, once
        ExpectKeptWithView();
        EXPECT_FALSE(Doc()->IsModified());
    });
    Then([&] {
        m_boxes.Clear();
        for (int i = 0; i < 3; ++i) Answer(u"not this one");
        EXPECT_EQ(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr);
        EXPECT_EQ(m_boxes.Boxes().size(), 4u);  // three mismatches and the refused open
        ExpectKeptWithView();
    });
    Then([&] {
        m_boxes.Clear();
        Answer(kPassword);
        EXPECT_EQ(AfxGetApp()->OpenDocumentFile(path.c_str()), Doc());
        EXPECT_TRUE(m_boxes.Boxes().empty());
        ASSERT_EQ(Doc()->GetBodyPageCount(), 2);
        EXPECT_EQ(LineText(Doc()->m_pBodyPages->GetPage(2)->GetFirstLine()), "gh\n");
        ExpectViewOnContents();
    });
    // The view paints the opened pages.
    Then([] { View()->UpdateWindow(); });
    EXPECT_EQ(Run(), 0);
}

// A document without the stream of its tables is refused with one message before any password is
// asked for; the open document stays.
TEST_F(OpenWithView, DocumentWithoutItsTablesLeavesTheOpenOne) {
    const std::u16string path = ProtectedCopy("no-tables.zod", u"Attribute");
    TypeKept();
    Then([&] {
        m_boxes.Clear();
        EXPECT_EQ(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr);
        EXPECT_EQ(m_driver.Started(), 0);
        EXPECT_EQ(m_boxes.Boxes().size(), 1u);
        ExpectKeptWithView();
    });
    EXPECT_EQ(Run(), 0);
}

// A load that fails after the old contents went shows its message in a modal box of its own, the
// view detached from the contents meanwhile, and no second box follows it; the document then starts
// again as a new one, and the view shows it.
TEST_F(OpenWithView, LoadFailingPastThePromptShowsItsBoxWithTheViewDetached) {
    const std::u16string path = ProtectedCopy("no-frames.zod", u"Anchored Frame");
    int boxes = 0;
    TypeKept();
    Then([&] {
        // The box does to the view what a modal window does: the focus leaves it, and it paints.
        MessageBoxHandler recorder = SetMessageBoxHandler([&](HWND, LPCWSTR, LPCWSTR, UINT type) {
            if (++boxes == 1) {
                EXPECT_EQ(Op(), nullptr) << "the view's context is on the contents during the load";
            }
            SetFocus(nullptr);
            View()->Invalidate(TRUE);
            View()->UpdateWindow();
            SetFocus(View()->m_hWnd);
            return MessageBoxDefaultResult(type);
        });
        Answer(kPassword);
        EXPECT_EQ(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr);
        SetMessageBoxHandler(std::move(recorder));
        EXPECT_EQ(m_driver.Started(), 1);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(Doc()->GetBodyPageCount(), 1);
        EXPECT_FALSE(Doc()->m_dwFlags & DOC_PASSWORD);
        ExpectViewOnContents();
    });
    Then([] { View()->UpdateWindow(); });
    EXPECT_EQ(Run(), 0);
}
