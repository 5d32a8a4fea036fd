// A document shown in a view on the headless screen: the view's own context is bound to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "common/text_doc.h"
#include "common/view_window.h"
#include "model/context/tal_op.h"
#include "model/records/vector_array.h"
#include "platform/afx/dc.h"
#include "platform/host/headless_host.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/host.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

class ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UserResetForTests();
        m_prevHost = HostSet(std::make_unique<HeadlessHost>(640, 480));
    }
    void TearDown() override {
        view.reset();
        UserResetForTests();
        HostSet(std::move(m_prevHost));
    }

    // A view window with a client area of cx by cy pixels on n A4 pages, laid out stacked.
    TLTalOp* Show(int nPages, int cx = 400, int cy = 300) {
        for (int i = 0; i < nPages; ++i) d.AddPage();
        view.Open(&d.doc, cx, cy);
        TLTalOp* op = view->GetTalOp();
        op->LayoutPageOrigins(d.doc.m_pBodyPages.get(), 1);
        op->UpdateWorkArea();
        // The tests place the pages from the top left corner of the client area.
        op->m_ptScroll = {0, 0};
        return op;
    }

    // Puts a marker square straight on the screen, at a point of the view's client area: what a
    // later step paints over it shows.
    static constexpr COLORREF kMarker = RGB(255, 0, 0);
    void Mark(int x, int y) {
        HDC hdc = ::GetDC(view->m_hWnd);
        CDC::FromHandle(hdc)->FillSolidRect(x - 2, y - 2, 5, 5, kMarker);
        ::ReleaseDC(view->m_hWnd, hdc);
    }
    // The screen's colour at a point of the view's client area.
    COLORREF Pixel(int x, int y) {
        POINT pt = {x, y};
        ::ClientToScreen(view->m_hWnd, &pt);
        return PixelToColor(HostGet().Screen().Row(pt.y)[pt.x]);
    }

    TextDoc d;
    ViewWindow view;
    std::unique_ptr<Host> m_prevHost;
};
