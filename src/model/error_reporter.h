// The unexpected-error box: an internal inconsistency reported with the number of the place that
// found it. The other message helpers of the program live with the message-box code.
#pragma once

class TLErrorReporter {
  public:
    static void ShowUnexpectedError(int code);
};
