// The steps that follow an edit in a shell test: the edit's bytes are taken, Ctrl+Z must give back
// the bytes of before (and pass undone, when given), and Redo the edit's.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/undo_property.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"

template <class Fixture>
class WithUndoRedoSteps : public Fixture {
  protected:
    // before must outlive the run.
    void ThenUndoAndRedo(const undoprop::Snapshot* before, std::function<void()> undone = nullptr) {
        auto after = std::make_shared<undoprop::Snapshot>();
        this->Then([after] {
            *after = undoprop::Take(Fixture::Doc());
            Fixture::PressChord({VK_CONTROL}, 'Z');
        });
        this->Then([this, before, undone] {
            if (undone) undone();
            EXPECT_EQ(undoprop::Compare(*before, undoprop::Take(Fixture::Doc())), "");
            this->PostCommand(ID_EDIT_REDO);
        });
        this->Then([after] { EXPECT_EQ(undoprop::Compare(*after, undoprop::Take(Fixture::Doc())), ""); });
    }
};
