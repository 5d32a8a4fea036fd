/*
 * Replaces GLib's log output with handlers that print nothing and only mark the current thread's
 * innermost watch. Watches form a stack through their outer pointers, so they must be destroyed in
 * reverse order of creation, on the thread that made them.
 */
#include "platform/ole/glib_messages.h"

#include <glib.h>

#include <mutex>

#include "platform/ole/gsf_library.h"

namespace {

thread_local CGLibMessageWatch* t_pWatch = nullptr;

void Note(GLogLevelFlags level) {
    // The level can carry further flag bits, so it is tested by mask rather than compared.
    if (t_pWatch && (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)))
        t_pWatch->Mark();
}

void OnMessage(const gchar*, GLogLevelFlags level, const gchar*, gpointer) {
    Note(level);
}

GLogWriterOutput OnStructuredMessage(GLogLevelFlags level, const GLogField*, gsize, gpointer) {
    Note(level);
    // Tells GLib the message is dealt with, so it is not passed on for printing.
    return G_LOG_WRITER_HANDLED;
}

}  // namespace

void StgRouteGLibMessages() {
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        // GLib comes with libgsf; without it nothing logs through GLib.
        const GsfLibrary* gsf = GsfLoad();
        if (!gsf) return;
        gsf->logSetDefaultHandler(OnMessage, nullptr);
        gsf->logSetWriterFunc(OnStructuredMessage, nullptr, nullptr);
    });
}

CGLibMessageWatch::CGLibMessageWatch() : m_pOuter(t_pWatch) {
    t_pWatch = this;
}

CGLibMessageWatch::~CGLibMessageWatch() {
    t_pWatch = m_pOuter;
    // An outer watch guards this read too.
    if (m_bWarned && m_pOuter) m_pOuter->Mark();
}
