// A document shown in a view on the headless screen: the view's own context is bound to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "common/text_doc.h"
#include "model/tal_op.h"
#include "model/vector_array.h"
#include "platform/host/headless_host.h"
#include "platform/win/host.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

class ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UserResetForTests();
        m_prevHost = HostSet(std::make_unique<HeadlessHost>(640, 480));
        WNDCLASSW wc{};
        if (!GetClassInfoW(nullptr, u"TalViewTest", &wc)) {
            wc.lpfnWndProc = DefWindowProcW;
            wc.lpszClassName = u"TalViewTest";
            RegisterClassW(&wc);
        }
    }
    void TearDown() override {
        view.reset();
        UserResetForTests();
        HostSet(std::move(m_prevHost));
    }

    // A view window with a client area of cx by cy pixels on n A4 pages, laid out stacked.
    TLTalOp* Show(int nPages, int cx = 400, int cy = 300) {
        for (int i = 0; i < nPages; ++i) d.AddPage();
        HWND hwnd = CreateWindowExW(0, u"TalViewTest", u"v", WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr,
                                    nullptr, nullptr);
        view = std::make_unique<CTalView>(hwnd);
        view->AttachDocument(&d.doc);
        TLTalOp* op = view->GetTalOp();
        op->LayoutPageOrigins(d.doc.m_pBodyPages.get(), 1);
        op->UpdateWorkArea();
        return op;
    }

    TextDoc d;
    std::unique_ptr<CTalView> view;
    std::unique_ptr<Host> m_prevHost;
};
