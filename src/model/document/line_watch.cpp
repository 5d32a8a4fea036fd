/*
 * Chains the living watches through one global head, newest first, so that HandOver can redirect
 * all those on a line.
 */
#include "model/document/line_watch.h"

namespace {

TLLineWatch* g_pWatches = nullptr;

}  // namespace

TLLineWatch::TLLineWatch(TLLine* line) : m_pLine(line), m_pNext(g_pWatches) {
    g_pWatches = this;
}

TLLineWatch::~TLLineWatch() {
    // Walks the links themselves, so the head needs no special case.
    for (TLLineWatch** at = &g_pWatches; *at; at = &(*at)->m_pNext) {
        if (*at == this) {
            *at = m_pNext;
            break;
        }
    }
}

void TLLineWatch::HandOver(const TLLine* line, TLLine* heir) {
    for (TLLineWatch* w = g_pWatches; w; w = w->m_pNext)
        if (w->m_pLine == line) w->m_pLine = heir;
}
