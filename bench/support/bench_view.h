// A document in an 800 x 600 view on a headless screen with room for its scroll bars: the caller
// fills the document before the view opens on it; the screen in place before comes back at the end.
#pragma once

#include <memory>
#include <utility>

#include "common/view_window.h"
#include "model/document/document.h"
#include "platform/host/headless_host.h"
#include "platform/win/host.h"

struct BenchView {
    template <class Fill>
    explicit BenchView(Fill fill) {
        prevHost = HostSet(std::make_unique<HeadlessHost>(1024, 768));
        fill(doc);
        view.Open(&doc, 800, 600);
    }
    ~BenchView() {
        view.reset();
        HostSet(std::move(prevHost));
    }
    BenchView(const BenchView&) = delete;
    BenchView& operator=(const BenchView&) = delete;

    std::unique_ptr<Host> prevHost;
    CTalDoc doc;
    ViewWindow view;
};
